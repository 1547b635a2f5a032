#pragma once
// The job site's "MAIN.mdb" as the selectors read it: opened for one judgement or look-up and
// closed again, so that a selector holds nothing open between calls (under a SiteLookups of the
// folder, opened once for all its look-ups and closed with it, or the one its caller holds open). Not open when the folder is
// blank or has no "MAIN.mdb"; an engine failure of the open reaches the caller as rt::db::Error.

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "search/sitelookups.h"

#include <QString>

#include <map>

namespace rt::ui::detail {

class SiteMain {
public:
    explicit SiteMain(const QString& folder)
    {
        if (qvIsBlank(folder)) return;
        if (SiteLookups* lookups = SiteLookups::of(folder)) {
            // Kept open by the SiteLookups living now: opened once for all its look-ups.
            OpenFile& kept = keptFiles()[lookups];
            if (!kept.tried) {
                kept.tried = true;
                if (lookups->main().isOpen()) {
                    kept.ws = lookups->workspace();
                    kept.db = lookups->main();
                    kept.borrowed = true;
                    kept.lookups = lookups;
                } else {
                    open(kept, folder);
                }
            }
            file_ = &kept;
            return;
        }
        open(own_, folder);
    }
    ~SiteMain()
    {
        try {
            if (own_.ws.isOpen()) own_.ws.close();
        } catch (...) {
        }
    }
    SiteMain(const SiteMain&) = delete;
    SiteMain& operator=(const SiteMain&) = delete;

    bool isOpen() const { return file_->db.isOpen(); }
    // The table: under a SiteLookups the one recordset of that name opened for all its look-ups
    // (each look-up chooses its index and seeks, so none depends on where the last one left it).
    rt::db::Recordset table(const QString& name) const
    {
        if (file_ == &own_) return file_->db.openRecordset(name);
        rt::db::Recordset& rs = file_->tables[name.toUpper()];
        if (!rs.isOpen() && file_->lookups && file_->lookups->tables()) rs = file_->lookups->tables()(name);
        if (!rs.isOpen()) rs = file_->db.openRecordset(name);
        return rs;
    }
    rt::db::Workspace& workspace() { return file_->ws; }

    // The files kept open for the SiteLookups living now, closed when it ends.
    struct OpenFile {
        rt::db::Workspace ws;
        rt::db::Database db;
        bool tried = false;
        bool borrowed = false;                         // the SiteLookups' caller's, left open
        std::map<QString, rt::db::Recordset> tables;   // read by the look-ups, by name
        const SiteLookups* lookups = nullptr;          // the caller's tables, when borrowed
    };
    static std::map<const SiteLookups*, OpenFile>& keptFiles()
    {
        static std::map<const SiteLookups*, OpenFile> files;
        return files;
    }

private:
    static void open(OpenFile& f, const QString& folder)
    {
        const QString path = folder + QStringLiteral("\\MAIN.mdb");
        if (qvIsBlank(qvFindFile(path))) return;
        f.ws = rt::db::Workspace::create(QStringLiteral("wksCOJOB"));
        f.db = f.ws.openDatabase(path);
    }

    OpenFile own_;
    OpenFile* file_ = &own_;
};

}   // namespace rt::ui::detail
