#pragma once
// Runtime folders in states a user's machine can be in: private, missing,
// read-only, full. The mounted ones need root; they say why when they cannot.

#include <QString>
#include <QTemporaryDir>

#include <string>

// A private (0700) folder under a fresh temporary base, removed afterwards.
// Its runtime folder holds what other programs keep in a desktop's runtime
// folder (a bus socket, dbus-1, pulse, at-spi), as a user's does.
class ScratchFolder {
public:
    ScratchFolder();
    QString base() const { return base_.path(); }
    // The folder the program gets as XDG_RUNTIME_DIR: base/runtime, mode 0700.
    QString runtime() const { return base_.path() + QStringLiteral("/runtime"); }
    QString workingCopy() const { return runtime() + QStringLiteral("/_.dll"); }

private:
    QTemporaryDir base_;
};

// A tmpfs on a folder for the object's life (unmounted lazily at the end).
class TmpfsMount {
public:
    // options as for mount -o, e.g. "size=64k,mode=0700"; readOnly mounts it so.
    TmpfsMount(const QString& folder, const QString& options, bool readOnly);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool mounted() const { return mounted_; }
    // Why it is not mounted.
    const std::string& refusal() const { return refusal_; }

private:
    QString folder_;
    bool mounted_ = false;
    std::string refusal_;
};

// The entries other programs put into the scratch runtime folder are all
// still there.
bool HoldsOthersEntries(const QString& folder);

bool RunningAsRoot();
// Writes into the folder until the file system has no byte left; true when it
// ended full.
bool FillUp(const QString& folder);
