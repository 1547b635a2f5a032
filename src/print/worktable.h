#pragma once
// One run at a time on a per-user work table. Several report windows empty and fill the same
// work table of the user's "CVLUSER.mdb" (RGTIJC1BUF, ...); two runs at once, in one program or in
// two programs of the same user folder, would empty each other's rows. A run claims the table
// before it empties it and gives it back when it has ended; a second claim meanwhile is refused.
//
// The claim is a lock file beside the user database, held by this program's process and
// dropped with it, so a program that dies leaves the table free. Claims of one table in
// different user folders do not meet.

#include <QString>

#include <memory>

#include <QLockFile>

class WorkTableClaim {
public:
    WorkTableClaim() = default;
    ~WorkTableClaim();
    WorkTableClaim(const WorkTableClaim&) = delete;
    WorkTableClaim& operator=(const WorkTableClaim&) = delete;

    // Claims `table` of the user folder `userFolder` (a stored folder text). True when claimed
    // (also when this object holds the claim already); false while another run holds it, or when
    // the folder cannot take the lock file.
    bool claim(const QString& userFolder, const QString& table);
    // Gives the claim back; nothing when none is held.
    void release();
    bool held() const { return lock_ != nullptr; }

    // claim(), or else the box "Report Already Running" naming the table, and false.
    bool claimOrTell(const QString& userFolder, const QString& table);

private:
    std::unique_ptr<QLockFile> lock_;
};
