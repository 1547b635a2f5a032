#pragma once
// "Equipment Maintenance Workorder - Estimate": one work order's estimated hours, labor and
// materials set against the actuals of its last recalculation, with their totals (labor plus
// materials) and variances (actual less estimate).
//
// Contract:
// - Post Estimates reads the work order again and opens the three cells for entry; Update writes
//   those of ESTHRS, ESTLAB and ESTMAT the user changed (a box left as it showed its estimate,
//   rounded, writes nothing), or, when a box holds no number, says so and stays in entry writing
//   nothing. The save is judged against the work order as Post read it: another user's change
//   meanwhile to any estimate refuses it, naming the estimates by their columns, and the cells then
//   show the work order as stored now beside the typing, for the next Update; a work order deleted
//   meanwhile refuses it with its message, the typing kept.
// - Recalc reads the work order's labor lines (STLIST) and material lines (RGTWOMAT) by its job as
//   stored when the run starts and writes ACTHRS, ACTLAB, ACTMAT with the date and time, refused
//   when another user changed the work order's company or job meanwhile. Labor is the burdened cost of each line
//   (CalcLaborBurden, money in four-decimal Currency; the tax cost of the line's period ending,
//   else the job's); materials as workOrderMaterials counts them. Cancel (or Esc, or closing the
//   window) during the run stops it: nothing is written and the cells keep the stored actuals.
// - The actuals and the recalculation's date and time are the last run's, whoever ran it.
// - The three missing-code warnings, once answered No, stay silent for the window's life.
// - Nothing else of the work order is written; no lock is taken.

#include "maint/workorders.h"

#include "equipment/laborburden.h"
#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTWO05 : public WorkOrderChild {
    Q_OBJECT
public:
    frmRGTWO05();
    ~frmRGTWO05() override;

    void cmdPost_Click();
    void cmdUpdate_Click();
    void cmdRECALC_Click();
    void CmdExit_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void SetIdleMode();
    // The estimates, actuals and last recalculation of the work order's row, shown in the cells.
    void ReadWorkOrder(rt::db::Recordset& rs);
    void ShowEstimates();
    bool CheckEstimates();
    void EstimatesSaved();
    // The actuals from the lines; false when the run was stopped.
    bool RecalcActuals(double& hours, double& labor, double& materials);

    rt::ui::Label* lblACTHRS = nullptr;
    rt::ui::Label* lblACTLAB = nullptr;
    rt::ui::Label* lblACTMAT = nullptr;
    rt::ui::Label* lblACTTTL = nullptr;
    rt::ui::Label* lblESTHRS = nullptr;
    rt::ui::Label* lblESTLAB = nullptr;
    rt::ui::Label* lblESTMAT = nullptr;
    rt::ui::Label* lblESTTTL = nullptr;
    rt::ui::Label* lblVARHRS = nullptr;
    rt::ui::Label* lblVARLAB = nullptr;
    rt::ui::Label* lblVARMAT = nullptr;
    rt::ui::Label* lblVARTTL = nullptr;
    rt::ui::Label* lblRECALCDATE = nullptr;
    rt::ui::Label* lblRECALCTIME = nullptr;
    rt::ui::TextBox* txtESTHRS = nullptr;
    rt::ui::TextBox* txtESTLAB = nullptr;
    rt::ui::TextBox* txtESTMAT = nullptr;
    rt::ui::CommandButton* cmdPost = nullptr;
    rt::ui::CommandButton* cmdRECALC = nullptr;
    rt::ui::CommandButton* cmdUpdate = nullptr;
    rt::ui::CommandButton* CmdExit = nullptr;

    rt::db::Workspace wksCVLRGT, wksMAIN, wksBNW;
    rt::db::Database dbCVLRGT, dbMAIN, dbBNW;
    rt::db::Recordset rsWO, rsSTLIST, rsRGTWOMAT, rsPOLIST;
    // The estimates as Post read them, saved through the record window; the work order as the
    // recalculation read it, whose actuals and stamp are written over any other.
    rt::kinds::RecordWindow estimate_;
    RecordEdit recalc_;
    QString strWhat;
    rt::db::Recordset rsJOBLIST, rsJCLIST, rsPCLIST, rsCCUNION, rsTIMECODES, rsCCLIST, rsWCLIST, rsWCRATES;

    bool bolLoaded = false;
    QString strMode = QStringLiteral(" ");
    bool bolRunning = false;
    bool bolContinue = false;
    rt::equipment::BurdenWarnings warnings_;

    std::int32_t lngRGTWOTAG = 0;
    std::int16_t intCONO = 0;
    QString strJOBNO;
    double dblESTHRS = 0, dblESTLAB = 0, dblESTMAT = 0;
    double dblACTHRS = 0, dblACTLAB = 0, dblACTMAT = 0;
    QString strRECALCDATE, strRECALCTIME;
};
