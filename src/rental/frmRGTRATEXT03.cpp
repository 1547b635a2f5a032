#include "rental/frmRGTRATEXT03.h"

#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

using rt::report::ReportControl;

frmRGTRATEXT03::frmRGTRATEXT03() : ReportForm(QStringLiteral("frmRGTRATEXT03"))
{
    setCaption(QStringLiteral("Rental Agreement Addendum Text Print Preview"));
    setClientSize(10350, 6750);
    addReportControls({240, 570, 9870, 5520}, {240, 6300, 5000, 255}, {8280, 6255, 975, 375},
                      {9360, 6255, 750, 375}, QStringLiteral("&Max View"));
    lblPaperSize = addLabel(QStringLiteral("lblPaperSize"), {240, 180, 5000, 255});
    setCancelButton(CmdExit);
    setOnePrintout(true);
}

void frmRGTRATEXT03::Report_Load()
{
    bolA4 = qvShowPaperSize(*VSPrinter, *lblPaperSize);
    try {
        Report_Run();
    } catch (...) {
        abandonRun();
        throw;
    }
}

void frmRGTRATEXT03::Report_Run()
{
    QString title, text;
    {
        auto wksRGT = rt::db::Workspace::create(QStringLiteral("wksRGT"));
        auto rs = wksRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"))
                      .openRecordset(QStringLiteral("RGTRAADDENDUM"));
        rs.setBookmark(strRATEXTBookmark);
        title = qvNullCheck(rs[QStringLiteral("RANTITLE")]).toString().trimmed();
        text = qvNullCheck(rs[QStringLiteral("RANTEXT")]).toString();
        rs = rt::db::Recordset();
        wksRGT.close();
    }
    if (title.isEmpty()) title = QStringLiteral("NOTICE");
    ReportControl& v = *VSPrinter;
    if (v.Error() != 0) {
        rt::ui::MsgBox(QStringLiteral("Printer Problem Detected"), rt::ui::vbCritical, QStringLiteral("Printer Error"));
        bolContinue = false;
        endDocument();
        return;
    }
    v.setOrientation(0);
    v.setMarginLeft(bolA4 ? 800 : 500);
    v.setMarginTop(500);
    v.setMarginRight(500);
    v.setMarginBottom(bolA4 ? 300 : 500);
    v.StartDoc();
    bolRunning = true;
    const int titleTop = bolA4 ? 1000 : 500;
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(28);
    v.setFontBold(true);
    v.setCurrentX(bolA4 ? 1100 : 500);
    v.setCurrentY(titleTop);
    v.Text(title);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontSize(8);
    v.setFontBold(false);
    const int left = v.MarginLeft();
    v.setMarginLeft(left + 100);
    v.setCurrentX(left + 100);
    v.setCurrentY(titleTop + 800);
    v.Text(text);
    v.setMarginLeft(left);
    endDocument();
    lblProcess->setCaption(QStringLiteral("Report Ready to Print"));
}
