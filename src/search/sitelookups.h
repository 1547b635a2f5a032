#pragma once
// One open "MAIN.mdb" for the selectors' look-ups of a window's set-up.

#include <QString>

namespace rt::ui {

// While one lives, the selectors' look-ups in the job site `folder` share one open "MAIN.mdb"
// (opened at the first look-up, closed with this object) instead of opening the file for each
// judgement: a window that sets its selectors' site, company, job and period one after the other
// does it under one. Nothing stays open once it is gone.
class SiteLookups {
public:
    explicit SiteLookups(const QString& folder);
    ~SiteLookups();
    SiteLookups(const SiteLookups&) = delete;
    SiteLookups& operator=(const SiteLookups&) = delete;

    // The one of `folder` living now, or nullptr.
    static SiteLookups* of(const QString& folder);
    const QString& folder() const { return folder_; }

private:
    QString folder_;
    SiteLookups* previous_;
};

}  // namespace rt::ui
