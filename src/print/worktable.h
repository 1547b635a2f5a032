#pragma once
// One run at a time on a per-user work table. Several report windows empty and fill the same
// work table of the user's "CVLUSER.mdb" (RGTIJC1BUF, ...); two runs at once, in one program or in
// two programs of the same user folder, would empty each other's rows. A run claims the table
// before it empties it and gives it back when it has ended; a second claim meanwhile is refused.
//
// The claim is a lock on a claim file beside the user database (".RGTIJC1BUF.run"), not the
// file's existence: the file stays, and only a live lock counts. The operating system drops the
// lock with the process that holds it, however it ends, so a program that died on this machine
// or another leaves the table free. The lock belongs to the claim (an open-file-description
// lock), so two claims of one program refuse each other as two programs' do. Claims of one table
// in different user folders do not meet.

#include <QString>

class WorkTableClaim {
public:
    WorkTableClaim() = default;
    ~WorkTableClaim();
    WorkTableClaim(const WorkTableClaim&) = delete;
    WorkTableClaim& operator=(const WorkTableClaim&) = delete;

    // Claims `table` of the user folder `userFolder` (a stored folder text). True when claimed
    // (also when this object holds the claim already); false while another run holds it, or when
    // the folder cannot take the claim file.
    bool claim(const QString& userFolder, const QString& table);
    // Gives the claim back; nothing when none is held.
    void release();
    bool held() const { return fd_ >= 0; }

    // claim(), or else the box "Report Already Running" naming the table and the command to press
    // again (the run's own button: "Begin", "Start", ...), and false; a folder that cannot take the
    // claim file is named in a box of its own instead.
    bool claimOrTell(const QString& userFolder, const QString& table, const QString& command = QStringLiteral("Begin"));

private:
    int fd_ = -1;
    QString unwritable_;   // the folder in which the last claim could not make its file
};
