/*
 * Separates callers from the way programs and documents are opened: they hold a ShellLayer, and
 * LinuxShell does the work.
 */
#pragma once

#include <QString>
#include <QStringList>

// Starts programs and opens documents with the desktop's opener.
class ShellLayer {
public:
    virtual ~ShellLayer() = default;
    // On false, pvError holds the reason.
    virtual bool StartProgram(const QString& pvProgram, const QStringList& pvArguments,
                              QString& pvError) = 0;
    virtual bool OpenDocument(const QString& pvFilename, QString& pvError) = 0;
};

class LinuxShell final : public ShellLayer {
public:
    // The arguments are passed on as a list, with no shell to split or expand them.
    bool StartProgram(const QString& pvProgram, const QStringList& pvArguments,
                      QString& pvError) override;
    bool OpenDocument(const QString& pvFilename, QString& pvError) override;
};
