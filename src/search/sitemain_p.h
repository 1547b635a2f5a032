#pragma once
// The job site's "MAIN.mdb" as the selectors read it: opened for one judgement or look-up and
// closed again, so that a selector holds nothing open between calls. Not open when the folder is
// blank or has no "MAIN.mdb"; an engine failure of the open reaches the caller as rt::db::Error.

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"

#include <QString>

namespace rt::ui::detail {

class SiteMain {
public:
    explicit SiteMain(const QString& folder)
    {
        if (qvIsBlank(folder)) return;
        const QString path = folder + QStringLiteral("\\MAIN.mdb");
        if (qvIsBlank(qvFindFile(path))) return;
        ws_ = rt::db::Workspace::create(QStringLiteral("wksCOJOB"));
        db_ = ws_.openDatabase(path);
    }
    ~SiteMain()
    {
        try {
            if (ws_.isOpen()) ws_.close();
        } catch (...) {
        }
    }
    SiteMain(const SiteMain&) = delete;
    SiteMain& operator=(const SiteMain&) = delete;

    bool isOpen() const { return db_.isOpen(); }
    rt::db::Recordset table(const QString& name) const { return db_.openRecordset(name); }
    rt::db::Workspace& workspace() { return ws_; }

private:
    rt::db::Workspace ws_;
    rt::db::Database db_;
};

}  // namespace rt::ui::detail
