#pragma once
// One open "MAIN.mdb" for the selectors' look-ups of a window's set-up.

#include "core/folderscoped.h"
#include "platform/db/engine.h"

#include <QString>

#include <functional>

namespace rt::ui {

// While one lives, the selectors' look-ups in the job site `folder` share one open "MAIN.mdb"
// (opened at the first look-up, closed with this object) instead of opening the file for each
// judgement: a window that sets its selectors' site, company, job and period one after the other
// does it under one. Nothing stays open once it is gone.
class SiteLookups : public FolderScoped<SiteLookups> {
public:
    explicit SiteLookups(const QString& folder);
    // The look-ups read `main`, the folder's "MAIN.mdb" the caller holds open in `ws`, instead of
    // opening it again; it stays open when this ends. `tables`, when given, hands them the
    // caller's own open recordset of a table of it (a closed one when the caller has none): each
    // look-up chooses its index and seeks, so the caller seeks again before it reads one.
    using Tables = std::function<rt::db::Recordset(const QString& table)>;
    SiteLookups(const QString& folder, const rt::db::Workspace& ws, const rt::db::Database& main,
                Tables tables = {});
    ~SiteLookups();
    // The caller's open "MAIN.mdb" and its workspace, when it gave them.
    const rt::db::Workspace& workspace() const { return ws_; }
    const rt::db::Database& main() const { return main_; }
    const Tables& tables() const { return tables_; }

private:
    rt::db::Workspace ws_;
    rt::db::Database main_;
    Tables tables_;
};

}   // namespace rt::ui
