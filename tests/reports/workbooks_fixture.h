#pragma once
// The workbooks the program writes, each as a case of one table (workbooks_test.cpp): a report
// window run with its workbook ticked on the job site of its own test's fixture, left as the user
// sees it (the workbook saved, the pages in the preview) for the table to read both.

#include "platform/report/document.h"

#include <QString>

#include <cmath>
#include <memory>
#include <utility>

namespace bstest {

// A number as a spreadsheet program shows it in a number format of digits ("#,##0.00",
// "#,###.00", "0.0", "0.00##"; "\\" before a character written as it stands): its decimals, the
// "#" ones only when not zero, halves away from zero; grouped in threes where the format has a
// comma; the digits before the point that the format's zeros ask for (none: .50). General: the
// value's shortest text.
inline QString shownByFormat(double value, const QString& format)
{
    if (format.isEmpty()) return QString::number(value, 'g', 15);
    QString before, after, digits;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\\' && i + 1 < format.size()) (digits.isEmpty() ? before : after) += format[++i];
        else if (c == u'#' || c == u'0' || c == u',' || c == u'.') digits += c;
    }
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString decimals = point < 0 ? QString() : digits.mid(point + 1);
    const int places = int(decimals.size()), fixed = int(decimals.lastIndexOf(u'0') + 1);
    const double scale = std::pow(10.0, places);
    const double a = std::round(std::fabs(value) * scale + 1e-9) / scale;
    QString t = QString::number(a, 'f', places);
    for (int k = places; k > fixed && t.endsWith(u'0'); --k) t.chop(1);
    qsizetype ends = t.indexOf(u'.');
    if (ends < 0) ends = t.size();
    if (t.startsWith(u'0') && ends == 1 && !whole.contains(u'0')) t.remove(0, 1), ends = 0;
    for (qsizetype z = whole.count(u'0'); ends < z; ++ends) t.prepend(u'0');
    if (whole.contains(u','))
        for (qsizetype i = ends - 3; i > 0; i -= 3) t.insert(i, u',');
    return (value < 0 && a != 0 ? QStringLiteral("-") : QString()) + before + t + after;
}

// A run of a window that wrote a workbook; the window and its job site stay until it is dropped.
class WrittenWorkbook {
public:
    virtual ~WrittenWorkbook() = default;
    // The workbook saved (empty when none was).
    virtual QString workbook() const = 0;
    // The pages the report printed of the same run.
    virtual const rt::report::Document& pages() const = 0;
};

// A writer's test fixture F set up as a test of it would be, outside a test of its own.
template <class F> class FixtureRun : public F, public WrittenWorkbook {
public:
    FixtureRun() { F::SetUp(); }
    ~FixtureRun() override { F::TearDown(); }

private:
    void TestBody() override {}
};

// A run of type R made, its workbook written by R::write(args...), and handed over.
template <class R, class... Args> std::unique_ptr<WrittenWorkbook> written(Args&&... args)
{
    auto run = std::make_unique<R>();
    run->write(std::forward<Args>(args)...);
    return run;
}

// The writers, each in the test file of its window (the window's fixture and data).
std::unique_ptr<WrittenWorkbook> masterListWorkbook();                                      // workbooks_test.cpp
std::unique_ptr<WrittenWorkbook> billingSummaryWorkbook(bool rawDataDump);                  // billingsummary_test.cpp
std::unique_ptr<WrittenWorkbook> internalCostWorkbook();                                    // internalcost_test.cpp
std::unique_ptr<WrittenWorkbook> equipmentSheetWorkbook(int sheet);   // equipmentsheets_test.cpp: 4, 5, 9
std::unique_ptr<WrittenWorkbook> clientBillingWorkbook(int sheet);    // clientbilling_test.cpp: 7, 8, 10
std::unique_ptr<WrittenWorkbook> repairEarningsWorkbook(bool allCustomers, bool summary);   // earnings_test.cpp
std::unique_ptr<WrittenWorkbook> rentalEarningsWorkbook(bool summary);                      // rentalearnings_test.cpp
std::unique_ptr<WrittenWorkbook> customerCostWorkbook(bool summary);                        // customercost_test.cpp
std::unique_ptr<WrittenWorkbook> allocationWorkbook(bool laborDetail);                      // allocation_test.cpp

}   // namespace bstest
