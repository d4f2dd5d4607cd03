#pragma once

#include "core/Result.h"
#include "systems/Join.h"
#include "systems/SystemFile.h"

#include <QObject>
#include <QString>

#include <functional>

class CurrentSystem;

// The system as a file: the file it was last opened from or saved to, and whether it differs from
// that file. It follows the CurrentSystem's announcements, so any change made anywhere (a click in
// the table, a tool window, a run, a join that added columns) marks it, and it gives the window
// its title.
//
// Every action that would replace the system (open, import, a run, closing the program) asks
// mayReplace() first. With unsaved work the question goes to the question callback, which the
// window answers with its message box and a test answers itself:
//
//     Ano      the system is saved first (the saver); a cancelled or failed save keeps it
//     Ne       the system is replaced, its changes are lost
//     Stornuj  the system stays as it is
//
// It also remembers the file as it was on disk when it was opened or last saved (size, time and
// identity). Saving over that file once another program (losar-cli, another copy of the window)
// has changed it asks the question first (overwriteText()):
//
//     Ano      the file is overwritten
//     Ne       the saver runs again, so the player chooses another name
//     Stornuj  nothing is saved
//
// The files it reads and writes are regular files only (see RegularFile): the window never waits
// on a FIFO or a device.
class SystemDocument : public QObject
{
    Q_OBJECT

public:
    enum class Answer { Save, Discard, Cancel }; // Ano, Ne, Stornuj
    using Question = std::function<Answer(const QString &question)>;
    // Saves the system wherever the user wants it (the save dialog); true when it was saved.
    using Saver = std::function<bool()>;

    // `programName` ends every title.
    SystemDocument(CurrentSystem &system, QString programName, QObject *parent = nullptr);
    ~SystemDocument() override;

    // The file last opened or saved; empty for a system that belongs to no file.
    const QString &fileName() const { return m_fileName; }
    // Whether the system changed since it was opened or saved, or was made and never saved.
    bool isModified() const { return m_modified; }
    // Whether replacing the system would lose work: changed and not empty.
    bool hasUnsavedWork() const;

    // "system.stp — Losar 1 0 2", "system.stp* — …" while it differs from the file,
    // "Neuložený systém* — …" for a new one, the program's name alone with nothing to show.
    QString title() const;
    // What the question says: the file by name, or that the system was never saved.
    QString questionText() const;

    void setQuestion(Question question) { m_question = std::move(question); }
    void setSaver(Saver saver) { m_saver = std::move(saver); }

    // True when the system may be replaced now: at once with no unsaved work, otherwise as the
    // answer to the question says (Ano only once the save succeeded). Without a question callback
    // unsaved work is never given up.
    bool mayReplace();

    // The window's file commands. Each reads or writes a regular file only; a failure leaves the
    // system, the file name and the mark as they were.
    // Open: the file's columns become the system, which then equals that file.
    SystemFile::ReadResult<SystemFileHeader> open(const QString &fileName,
                                                  const SystemFile::Progress &progress = {});
    // Join: the file's new columns are appended; only a join that added some changes the system.
    SystemFile::ReadResult<Join::Outcome> join(const QString &fileName,
                                               const SystemFile::Progress &progress = {});
    // Save: the system goes to the file with `controls` as its header, and then equals that file.
    // Over the document's own file changed on disk meanwhile, only as the question's answer says; a
    // save the player declined fails with an empty message (nothing to report).
    Status save(const QString &fileName, const SystemFileHeader &controls,
                const SystemFile::Progress &progress = {});
    // The question before saving over the file changed on disk.
    QString overwriteText() const;

    // The system was just made anew (a run, an import): it belongs to no file, and is unsaved
    // unless it is empty.
    void becameUntitled();

signals:
    void titleChanged(const QString &title);

private:
    void systemChanged();
    void setState(const QString &fileName, bool modified);
    void refreshTitle();
    SystemFile::ReadResult<SystemFileData> readFile(const QString &fileName,
                                                    const SystemFile::Progress &progress) const;

    // The file as it is on disk now: what a change by another program alters.
    struct DiskStamp
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds where the system gives them
        quint64 device = 0;
        quint64 node = 0;
        bool operator==(const DiskStamp &) const = default;
    };
    static DiskStamp stampOf(const QString &fileName);
    bool changedOnDisk(const QString &fileName) const;

    CurrentSystem &m_system;
    QString m_programName;
    QString m_fileName;
    DiskStamp m_stamp;
    bool m_modified = false;
    QString m_title;
    // Set while this object changes the system itself and decides the state afterwards.
    bool m_ownChange = false;
    Question m_question;
    Saver m_saver;
};
