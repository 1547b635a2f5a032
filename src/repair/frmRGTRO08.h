#pragma once
// "Print Repair Order Labor Items": the labor lines of one repair order, one row of nineteen boxed
// cells per line, landscape, 34 lines a page, each page with its footer strip, title and column
// headings. The document is built as the window opens. One window at a time: Print from a labor
// window brings it forward, rebuilt for that window's order when it shows another one.

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class frmRGTRO08 : public ReportForm {
    Q_OBJECT
public:
    explicit frmRGTRO08(QWidget* parent = nullptr);

    QString strRGTROBookmark;   // in: the order's row of RGTROLIST
    QString strDATAPATH;        // in

    // Shows the single window for the order, building its document.
    static frmRGTRO08* open(const QString& orderBookmark, const QString& dataPath);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;
    void Form_Load() override;

private:
    void PrintLaborHeader();
    void PrintLaborRow(const QString* texts);

    rt::db::Workspace wksCVLRGT, wksMAIN;
    rt::db::Database dbCVLRGT, dbMAIN;
    rt::db::Recordset rsRGTROLIST, rsRGTROLAB, rsEMPLOYEE, rsPCLIST, rsCCLIST;
    bool bolOpened = false;
    bool bolHeaderDue = true;
    bool bolPageStarted = false;
    QString strTitle;
    int x_ = 0, y_ = 0;

    static QPointer<frmRGTRO08> instance_;
};
