#pragma once
// "Job Number Cost Code Settings": the name, type, size and client-code caption of a job's three
// cost-code groups, with the user's defaults per group (name, type and size). Update writes the
// fields of the job's row the user changed among those twelve; a named group needs the type "C"
// or "N" and a size of 1 to 15, since every reader of the group builds its codes from them.

#include "costs/jobwindow.h"

#include <array>
#include <cstdint>

class frmCVLJOB02 : public JobWindow {
    Q_OBJECT
public:
    frmCVLJOB02();

protected:
    void LoadJob(rt::db::Recordset& job) override;
    void FocusFirstField() override;
    void JobReloaded() override { CheckSizeChange(); }
    bool ValidateJob() override;

private:
    struct Group {
        QChar letter;
        rt::ui::TextBox* name;
        rt::ui::TextBox* type;
        rt::ui::TextBox* size;
        rt::ui::TextBox* client;
        std::int16_t remembered = 0;
    };
    void CheckSizeChange();
    void ApplyGroupDefaults(QChar action, Group& g);

    std::array<Group, 3> groups_;
    rt::ui::Label* lblWarning;
};
