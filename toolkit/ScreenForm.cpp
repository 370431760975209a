#include "toolkit/ScreenForm.h"

#include "toolkit/KeyReleased.h"
#include "toolkit/TabSheet.h"

TScreenForm::TScreenForm(TScreenHost& host, const QString& pageName, QObject* parent)
    : QObject(parent)
    , host_(host)
    , pictures_(host)
    , page_(new TTabSheet(pageName))
{
}

TScreenForm::~TScreenForm()
{
    // A page no page host adopted is still the form's own.
    if (page_ && !page_->parent())
        delete page_;
}

void TScreenForm::FormKeyDown(QObject*, uint16_t&, TShiftState)
{
}

void TScreenForm::FormKeyUp(QObject*, uint16_t&, TShiftState)
{
    KeyReleased = 1;
}
