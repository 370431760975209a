#pragma once

#include <QStringList>

namespace dorvela {

// Reading aloud, as the screens ask for it. Both calls return at once: the
// speaking itself happens elsewhere and never holds up a key.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Speaks the parts one after the other, cutting off whatever was being
    // said.
    virtual void say(const QStringList& parts) = 0;
    // Silences what is being said; nothing when all is quiet.
    virtual void stop() = 0;
};

} // namespace dorvela
