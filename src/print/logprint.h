#pragma once
// The log prints: the lines a run left in a log table, one boxed line per row in stored order under
// the column headings, below a title and with the standard footer. frmCVLPRINTACT prints
// ACTIVITYLOG and frmCVLERRLOG02 ERRORS of the user's "CVLUSER.mdb" (one column each); a log
// of several columns in another database names them in its Layout.

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <QList>
#include <QString>

// What the two windows share; each sets its table, texts and column.
class LogPrintForm : public ReportForm {
    Q_OBJECT
public:
    QString strUSERPATH;   // the user folder holding "CVLUSER.mdb"
    QString strMODULEID;   // module id, "E" in this program

protected:
    struct Column {
        QString heading;
        QString field;
        int width = 0;
    };
    struct Layout {
        QString table;       // read in stored order
        QString heading;     // the column heading
        QString emptyText;   // the one line of an empty table (in the last column)
        int offset = 0;      // of the column from the left margin
        int width = 0;       // of the column
        // A log of several columns side by side from `offset` (in place of heading and width,
        // which stand for one column of REMARK).
        QList<Column> columns;
        // The log's database; empty: "CVLUSER.mdb" of strUSERPATH.
        QString database;
        QString module;   // the footer's module text; empty: the module's name
        QString orientation = QStringLiteral("P");
        int pageLimit = 14500;
        // Each page's title block also shows "Date: " and "Time: " of its first line (fields
        // FDATE and PTIME).
        bool runStamp = false;
    };
    LogPrintForm(const QString& name, const QString& caption, Layout layout, QWidget* parent);

    // The title of every page and the footer's report name.
    virtual QString reportTitle() const = 0;
    // The orientation handed to the end of the document.
    virtual int endOrientation() const = 0;

    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;   // PrintLog
    bool tallButtons() const override { return true; }

private:
    void printLogHeading();
    QList<Column> columns() const;

    Layout layout_;
    rt::db::Workspace ws_;
    rt::db::Database db_;
    rt::db::Recordset rs_;
    bool dbOpen_ = false;
    bool pageStarted_ = false;
    bool newPage_ = true;
    QString moduleTitle_;
    int x_ = 0, y_ = 0;
    QString date_, time_;
};

// "Print Activity Log": the activity log of the tag-number check.
class frmCVLPRINTACT : public LogPrintForm {
    Q_OBJECT
public:
    explicit frmCVLPRINTACT(QWidget* parent = nullptr);
    QString strReportTitle;   // the title itself; the opener also sets the caption

protected:
    QString reportTitle() const override { return strReportTitle; }
    int endOrientation() const override { return 0; }
};

// "Print Error Log": the error list of the usage-table check; captioned and titled after the
// process.
class frmCVLERRLOG02 : public LogPrintForm {
    Q_OBJECT
public:
    explicit frmCVLERRLOG02(QWidget* parent = nullptr);
    QString strProcessName;   // "Check Timecard Table Utility"

protected:
    void Report_Load() override;
    QString reportTitle() const override { return strProcessName + QStringLiteral(" Error Log"); }
    int endOrientation() const override { return vspOrientation; }
};
