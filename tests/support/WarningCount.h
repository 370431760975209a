#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLoggingCategory>
#include <QString>

#include <atomic>

namespace dorvela {

// Counts the warnings of one logging category ("dorvela.results") while it
// lives; the category's warnings are on meanwhile. One at a time.
class WarningCount {
public:
    explicit WarningCount(const char* category)
    {
        category_ = category;
        counted = 0;
        QLoggingCategory::setFilterRules(QString::fromLatin1(category) + QStringLiteral(".warning=true"));
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString&) {
            if (type == QtWarningMsg && QByteArrayView(context.category) == QByteArrayView(category_))
                ++counted;
        });
    }
    ~WarningCount()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    WarningCount(const WarningCount&) = delete;
    WarningCount& operator=(const WarningCount&) = delete;

    int lines() const { return counted; }

private:
    static inline std::atomic<int> counted = 0;
    static inline const char* category_ = nullptr;
    QtMessageHandler previous_;
};

} // namespace dorvela
