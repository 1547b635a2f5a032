#pragma once
// The work-order site (../maint/workorder_fixture.h) set up for the maintenance reports: weekly
// period endings, tag t ending on Saturday 03/01/2025 + 7 (t - 7) (tags 7 to 12), job-site tag 1
// remembering company 1, job "   100" and 03/01/2025 to 03/15/2025, purchase orders 20 (100.00, dated
// 03/05/2025) and 21 (70.00, dated 02/01/2025), and the readers of a finished report: the texts of
// a table row by its first cell.

#include "../maint/workorder_fixture.h"

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "reports/frame/summarywindow.h"
#include "search/periodselectors.h"
#include "search/selectors.h"

#include <QDate>

#include <algorithm>
#include <memory>

namespace mrtest {

using namespace maintest;
using rt::ui::vbNo;
using rt::ui::vbOK;
using rt::ui::vbYes;

class MaintReportTest : public WorkOrderTest {
protected:
    std::unique_ptr<ReportForm> win;

    void SetUp() override
    {
        WorkOrderTest::SetUp();
        for (int t = 7; t <= 12; ++t) {
            const QDate end = QDate(2025, 3, 1).addDays(7 * (t - 7));
            main("PELIST", {{"PETAG", i16(t)},
                            {"FEDATE", end.toString(QStringLiteral("MM/dd/yyyy"))},
                            {"LDATE", end.toString(QStringLiteral("yyyyMMdd"))}});
        }
        auto ws = rt::db::Workspace::create(QStringLiteral("wksSET"));
        {
            auto rs = ws.openDatabase(userDb()).openRecordset(QStringLiteral("RGTSETTINGS"));
            rs.edit();
            rs[QStringLiteral("CONOPAIR")].setValue(i16(1));
            rs[QStringLiteral("JOBNOPAIR")].setValue(Value("   100"));
            rs[QStringLiteral("BDATE")].setValue(Value(rt::db::DateTime::fromDate(QDate(2025, 3, 1))));
            rs[QStringLiteral("EDATE")].setValue(Value(rt::db::DateTime::fromDate(QDate(2025, 3, 15))));
            rs.update();
        }
        ws.close();
        po(20, "PO-20", 100.0, "20250305");
        po(21, "PO-21", 70.0, "20250201");
    }
    void TearDown() override
    {
        d.closeWindows();
        win.reset();
        WorkOrderTest::TearDown();
    }
    void po(int tag, const QString& number, double amount, const QString& date, const Row& more = {}) const
    {
        Row row{{"POTAG", i32(tag)},
                {"PONO", number},
                {"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"AMOUNT", amount},
                {"LDATE", date},
                {"FDATE", QDate::fromString(date, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("MM/dd/yyyy"))}};
        for (const auto& f : more) row.push_back(f);
        rt::test::addRow(bnwDb(), QStringLiteral("POLIST"), row);
    }

    // Opens the window as the Maintenance menu does, for job-site tag 1.
    template <class W>
    W& open()
    {
        if (win && win->isLoaded()) win->unload();
        auto w = std::make_unique<W>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->strMODULEID = QStringLiteral("E");
        w->lngDBTAG = 1;
        W& ref = *w;
        win = std::move(w);
        d.show(ref);
        return ref;
    }
    // A window that takes only the job-site folder.
    template <class W>
    W& openWithSite()
    {
        auto w = std::make_unique<W>();
        w->strDATAPATH = site;
        W& ref = *w;
        win = std::move(w);
        d.show(ref);
        return ref;
    }
    void dates(const QString& from, const QString& to)
    {
        auto* range = win->findChild<rt::ui::bwCoJobDateRange*>();
        for (auto [box, text] : {std::pair{range->beginBox(), from}, std::pair{range->endBox(), to}}) {
            box->clear();
            box->setFocus();
            d.type(text + "\r");
        }
        // Leaving the selector takes its values.
        win->findChild<QWidget*>(QStringLiteral("cmdBegin"))->setFocus();
        d.settle();
    }
    void begin()
    {
        d.click(QStringLiteral("cmdBegin"));
        d.settle();
    }

    static QString focusName()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("<none>");
    }
    const rt::report::Document& doc() const { return win->reportControl()->document(); }
    int pages() const { return doc().pageCount(); }
    QStringList allTexts() const
    {
        QStringList l;
        for (int p = 0; p < pages(); ++p) l << texts(doc(), p);
        return l;
    }
    // The texts of the table row that holds a cell reading `label` (after trimming), left to right,
    // each trimmed; empty when there is none. `nth` picks among several such rows.
    QStringList row(const QString& label, int nth = 0) const
    {
        for (int p = 0; p < pages(); ++p) {
            QList<const rt::report::Op*> ops;
            for (const rt::report::Op& op : doc().page(p).ops)
                if (op.kind == rt::report::OpKind::Text) ops << &op;
            std::sort(ops.begin(), ops.end(), [](auto a, auto b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
            for (const rt::report::Op* hit : ops) {
                if (doc().text(*hit).trimmed() != label) continue;
                if (nth-- > 0) continue;
                QStringList out;
                for (const rt::report::Op* op : ops)
                    if (op->y == hit->y) out << doc().text(*op).toString().trimmed();
                return out;
            }
        }
        return {};
    }
    int pageOf(const QString& label) const
    {
        for (int p = 0; p < pages(); ++p)
            if (findText(doc(), p, label)) return p;
        return -1;
    }
};

}   // namespace mrtest
