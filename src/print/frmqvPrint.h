#pragma once
// The generic table listing: any table of any database printed as a boxed listing, without a
// report window of its own. qvPrint describes the listing and opens a new frmqvPrint, which builds
// the whole document while it loads and opens as a finished preview ("P" prints, Begin maximises
// and restores, Exit closes).

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <QString>

#include <array>

class frmqvPrint : public ReportForm {
    Q_OBJECT
public:
    explicit frmqvPrint(QWidget* parent = nullptr);
    ~frmqvPrint() override;

    // ---- the listing request, set before the window loads
    QString strDATAPATH;   // folder of the database; blank: the database name alone
    QString strDBNAME;     // "CVLRGT.MDB", "MAIN.mdb", "DBPATHS.mdb" ...
    QString strTable;
    QString strIndex;         // orders the listing; the key fields lead it; blank: stored order
    QString strReportTitle;   // heading of every page and report name of the footer
    QString strModule;        // module name of the footer
    // Column lists: entries separated by "|", at most thirteen, taken as they stand.
    QString strColFName;   // field of each column
    QString strColFType;   // "C" text, "N" number, "B" yes/no, optionally followed by a pattern ("N###.00")
    QString strColFSize;   // size in characters (not used by the listing)
    QString strColHText;   // heading of each column
    QString strColWidth;   // twips; 0 or less: the column is not printed
    QString strColAlign;   // "+^" or "-^" centres the values
    QString strCONAME;     // first heading line; blank: none
    QString strJOBTEXT;    // last heading line; blank: none
    rt::db::Value varIndexKey1 = rt::db::Value::integer(0);
    rt::db::Value varIndexKey2 = rt::db::Value::integer(0);
    rt::db::Value varIndexKey3 = rt::db::Value::integer(0);
    QString strIndexField1;   // the fields that must equal the fixed keys, in index order
    QString strIndexField2;
    QString strIndexField3;
    // Set by the window: "P" or "L", chosen from the columns' total width.
    const QString& orientation() const { return strOrientation; }

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override {}
    void cmdBegin_Click() override;
    void CmdExit_Click() override;
    void Form_Resize() override {}

private:
    struct Column {
        QString name;
        QChar type = u' ';
        QString pattern;
        QString heading;
        std::int32_t width = 0;
        bool centre = false;
        bool right95 = false;
        rt::db::Field field;
        bool hasField = false;
    };
    static constexpr int kColumns = 13;

    void readColumns();
    void buildDocument();
    void printHeading();
    QString cellText(const Column& c) const;

    rt::db::Workspace ws_;
    rt::db::Database db_;
    rt::db::Recordset rs_;
    std::array<Column, kColumns> cols_;
    int totalWidth_ = 0;
    int offset_ = 0;
    int x_ = 0, y_ = 0;
    bool newPage_ = true, pageStarted_ = false;
};

// Opens a new listing window on the table and shows it without waiting. The fixed keys (up to
// three pairs of a value and the field that must carry it) confine the listing to one key range.
// When the window cannot be made or shown, the box "Error Opening Window qvPrint" unless quiet.
// Answers the window (it deletes itself when closed), null when it could not be opened.
frmqvPrint* qvPrint(const QString& dataPath, const QString& dbName, const QString& table,
                    const QString& index, const QString& caption, const QString& reportTitle,
                    const QString& module, const QString& colFName, const QString& colFType,
                    const QString& colFSize, const QString& colHText, const QString& colWidth,
                    const QString& colAlign, const QString& coName, const QString& jobText,
                    bool quiet = false,
                    const rt::db::Value& indexKey1 = rt::db::Value::integer(0),
                    const QString& indexField1 = QString(),
                    const rt::db::Value& indexKey2 = rt::db::Value::integer(0),
                    const QString& indexField2 = QString(),
                    const rt::db::Value& indexKey3 = rt::db::Value::integer(0),
                    const QString& indexField3 = QString());
