#pragma once

#include <QString>

// The single-instance marker: an exclusive lock on a file named after the
// marker in the user's runtime folder, held until the process ends. The
// kernel releases it when the process dies, however it dies.
class TInstanceMarker {
public:
    // The lock file for the marker name "Lumetra".
    static QString DefaultPath();

    explicit TInstanceMarker(const QString& path);
    ~TInstanceMarker();
    TInstanceMarker(const TInstanceMarker&) = delete;
    TInstanceMarker& operator=(const TInstanceMarker&) = delete;

    // Takes the marker atomically. False when another process holds it.
    // A marker file that cannot be opened at all does not stop the program.
    bool Create();
    void Destroy();
    bool Created() const { return fd_ >= 0; }

private:
    QString path_;
    int fd_ = -1;
};
