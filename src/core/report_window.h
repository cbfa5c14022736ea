#pragma once

#include "platform/widgets/window_model.h"

namespace report {
class ReportViewer;
}

namespace core {

// What the modal and the modeless report viewer share: a window filled by one viewer of the
// report the runner opened last, which lets go of that report when it unloads.
class ReportWindow : public widgets::Window
{
    Q_OBJECT
public:
    explicit ReportWindow(widgets::WindowKind kind);

    // Set before the window loads.
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    report::ReportViewer *CRViewer1 = nullptr;

protected:
    // Makes the viewer over app().CurrentReport and lays it out edge to edge.
    void addViewer(bool printEnabled, int zoom);
    void onUnload(bool &cancel) override;
};

} // namespace core
