#pragma once

#include <QCoreApplication>

namespace dorvela {

// The texts of the results tool in the user's language: ResultsText::tr()
// looks them up in its translations (context "results").
class ResultsText {
    Q_DECLARE_TR_FUNCTIONS(results)
};

} // namespace dorvela
