#pragma once
// "Database Definition Update Utility": the job sites of DBPATHS in a page of eight rows, where
// the user tags the sites to update, and the activity log of the run below them. Begin walks the
// tagged sites (the current one when none is tagged) and, for each, the databases that DATABASES
// of "CVLDEF.mdb" lists: each is found by its path code, created when it is required and missing,
// and brought to its definitions (rt::dbu::DefinitionUpdate). One run per opening; Cancel stops
// it after the database row in hand, and the window cannot close while it lasts.
//
// The opener sets strDATAPATH, strUSERPATH, strMODULEID and shows the window modally. A failure
// while loading shows the load-error box and leaves only Exit.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class frmDBUDDU : public ListWindow {
    Q_OBJECT
public:
    frmDBUDDU();

    QString strDATAPATH;   // in: the current job-site folder (handed to the refresh tool)
    QString strUSERPATH;   // in: the user's folder
    QString strMODULEID = QStringLiteral("E");
    std::int32_t lngUSERTAG = 0;   // in: accepted, not read

    // The developer project file whose presence turns developer mode on.
    static QString developerProjectFile();

    static constexpr int kMaxTags = 50;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    bool ListKey(int keyCode, int shift) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool mayBegin(RecordMode action) override;
    // Once a run has begun the job-site rows take no clicks.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TagEntry {
        std::int32_t tag = 0;
        QString name = QStringLiteral(" ");
        QString folder = QStringLiteral(" ");
    };
    struct LogLine {
        QStringList cells;   // job site, database, table, index, field, action
    };

    void cmdCancel_Click();
    void cmdTAGEM_Click();
    void cmdTAGALL_Click();
    void cmdClearTags_Click();
    void cmdPrint_Click();
    void cmdRefresh_Click();

    bool isTagged(std::int32_t tag) const;
    void ProcessTaggedItems();
    void processRow(const TagEntry& site, rt::db::Recordset& dbs, QStringList& onlyOnce);
    QString checkPath(const QString& pathDb, const QString& fileName, const QString& site, const QString& dbName,
                      bool& process);
    void copyUserAccessItems();
    // The error question of the run; No stops the run and closes the window once it has returned.
    bool askContinue(const QString& procedure, const rt::db::Error& e);
    void WriteActivityLog(const QString& pathName, const QString& dbName, const QString& tableName,
                          const QString& indexName, const QString& fieldName, const QString& action);

    // The activity-log grid: eight rows of six labels over the lines of ACTIVITYLOG.
    void LoadActivityLogGrid();
    void FillActivityLogGrid();
    void MoveActivityLogGrid(int keyCode);
    void ShowActivityLogRow(int row, const QStringList& cells);
    void ScrollActivityLogRowsUp();
    void paintActivityLogRows();

    rt::ui::Frame* fraNOWPROCESSING;
    rt::ui::Label* lblNPPATHNAME;
    rt::ui::Label* lblNPPATHTEXT;
    rt::ui::Label* lblNPDBNAME;
    rt::ui::Label* lblNP2;
    rt::ui::Label* lblNP3;
    rt::ui::Label* lblNP4;
    rt::ui::Label* lblNP5;
    rt::ui::Label* lblNP6;
    rt::ui::ControlArray<rt::ui::Label> lblPATHNAME;
    rt::ui::ControlArray<rt::ui::Label> lblPATHTEXT;
    rt::ui::ControlArray<rt::ui::Label> lblALPATHNAME;
    rt::ui::ControlArray<rt::ui::Label> lblDBNAME;
    rt::ui::ControlArray<rt::ui::Label> lblTABLENAME;
    rt::ui::ControlArray<rt::ui::Label> lblINDEXNAME;
    rt::ui::ControlArray<rt::ui::Label> lblFIELDNAME;
    rt::ui::ControlArray<rt::ui::Label> lblACTION;
    rt::ui::CheckBox* ckbUpdateUAI;
    rt::ui::CheckBox* ckbCVLUSERONLY;
    rt::ui::CommandButton* cmdRefresh;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdTAGEM;
    rt::ui::CommandButton* cmdTAGALL;
    rt::ui::CommandButton* cmdClearTags;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::CommandButton* cmdExit;
    QList<QWidget*> jobSiteStrip_;
    QList<QWidget*> logStrip_;

    rt::db::Workspace wksPATH;
    rt::db::Workspace wksDEF;
    rt::db::Database dbsDEF;
    rt::db::Recordset rstLog;

    QList<TagEntry> tags_;   // kMaxTags entries; tag 0 is a free entry
    QList<LogLine> log_;     // the log grid's lines
    int logTop_ = 0;         // line shown in row 0
    int logRow_ = 0;         // current row of the log grid
    bool logActive_ = false;
    bool bolContinue = false;
    bool bolRunning = false;
    bool bolDeveloper = false;
    bool bolLoaded = false;
    bool bolIncomplete = false;
    bool bolCloseAfterRun = false;   // an error question was answered No
    QString strFDATE, strPTIME;
};
