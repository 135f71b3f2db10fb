// Any bytes as an interface file, loaded by the application kit's loader
// with one registered controller class ("Controller", declaring an outlet
// for each kind of control and one action), in a scratch HOME. The process
// is reset after every load, so nothing a file made outlives it.
//
// Properties: a load that fails says why and names the source; a load that
// succeeds gives windows whose controls hold states within their kinds
// (selections inside their lists or none, a progress value within its
// bounds, a matrix of at least one column); no crash, no leak, and no time
// or memory out of proportion to a small file (the run's limits catch those).

#include "FuzzSupport.h"

#include <algorithm>
#include <string>

#include "cocoa/Cocoa.h"
#include "foundation/ProcessReset.h"

namespace {

using namespace cocoa;

class Controller : public Object, public TableViewDataSource, public TextFieldDelegate {
public:
    Button* button = nullptr;
    Window* window = nullptr;
    TextField* field = nullptr;
    PopUpButton* popUp = nullptr;
    TableView* table = nullptr;

    void declareConnections(Connections& c) override {
        c.outlet("button", button);
        c.outlet("window", window);
        c.outlet("field", field);
        c.outlet("popUp", popUp);
        c.outlet("table", table);
        c.action("act", this, &Controller::act);
    }
    void act(Object*) {}
};

void checkView(View& view) {
    if (auto* p = dynamic_cast<PopUpButton*>(&view)) {
        const long i = p->indexOfSelectedItem();
        FUZZ_CHECK(i >= -1 && i < p->numberOfItems());
    }
    if (auto* m = dynamic_cast<Matrix*>(&view)) {
        FUZZ_CHECK(m->selectedRow() >= -1 && m->selectedRow() < m->numberOfRows());
        FUZZ_CHECK(m->numberOfColumns() >= 1);
    }
    if (auto* t = dynamic_cast<TabView*>(&view)) {
        if (TabViewItem* item = t->selectedTabViewItem()) {
            const long i = t->indexOfTabViewItem(item);
            FUZZ_CHECK(i >= 0 && i < t->numberOfTabViewItems());
        }
    }
    if (auto* pi = dynamic_cast<ProgressIndicator*>(&view)) {
        const double low = std::min(pi->minValue(), pi->maxValue());
        const double high = std::max(pi->minValue(), pi->maxValue());
        FUZZ_CHECK(pi->doubleValue() >= low && pi->doubleValue() <= high);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratchHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto controller = std::make_shared<Controller>();
    InterfaceLoader::registerClass("Controller", [controller] { return controller; });
    {
        const InterfaceLoadResult result = InterfaceLoader::loadString(fuzz::text(data, size), nullptr, "fuzzed.json");
        if (!result) {
            FUZZ_CHECK(result.error.rfind("fuzzed.json", 0) == 0);
            FUZZ_CHECK(result.error.size() > std::string("fuzzed.json: ").size());
            FUZZ_CHECK(result.windows.empty() && result.objects.empty());
        } else {
            FUZZ_CHECK(result.error.empty());
            for (Window* window : result.windows) {
                FUZZ_CHECK(window != nullptr);
                window->contentView().forEachView(checkView);
            }
        }
    }
    foundation::resetProcess();
    return 0;
}
