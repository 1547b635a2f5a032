#pragma once
// "Crew Total for the Day": one crew's equipment hours on one day, by company and job, with the
// day's total. Everything is computed at load from the members the opener set: one pass over the
// lines of the day's period (index ETLIST), the sums kept per company and job in the user's work
// table ETCREWBUF, emptied at every opening. Shows the first five pairs in company and job order;
// the total counts them all. Changes no usage line.
//
// The opener also writes the day's long date into lblTDATE and the crew into lblCREW;
// showCrewTotal does all of that.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>

class frmRGTET06 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTET06();

    QString strDATAPATH;
    QString strUSERPATH;
    bool bolETTEMP = false;
    QString strSeekFDATE;
    std::int16_t intSeekCREW = 0;
    std::int16_t intPETAG = 0;

    rt::ui::Label* lblTDATE;
    rt::ui::Label* lblCREW;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void SumCrewLines();
    void ShowTotals();

    rt::ui::ControlArray<rt::ui::Label> lblCONO, lblJOBNO, lblET;
    rt::ui::Label* lblProcess;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksCVLRGT, wksUSER;
    rt::db::Recordset rsETLIST, rsETCREWBUF;
};

namespace rt::equipment {

// Opens the crew-total window for a crew's day: `fdate` as the lines store it, the day's period
// ending `peTag`; the temporary usage table when `temp`.
void showCrewTotal(const QString& dataPath, const QString& userPath, bool temp, const QString& fdate,
                   std::int16_t crew, std::int16_t peTag);

}   // namespace rt::equipment
