#pragma once
// The page controls, kept in the settings record: the page selection (all
// pages, from-to, page range), from and to page, copies and the page-range
// text. Every change asks the script to refresh both name examples.

#include <memory>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/TextField.h"

namespace cocoa {
class Matrix;
}

namespace indesign8 {

class Pages : public cocoa::Object, public cocoa::TextFieldDelegate {
public:
    static Pages& pagesInstance();
    static std::shared_ptr<Pages> sharedPointer();
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;

    void loadPagesControls();
    void pageTypeMatrixAction(cocoa::Object* sender);
    void controlTextDidChange(const cocoa::Notification& notification) override;
    // Selects "all pages" and applies it.
    void forceAllPages();
    static void ForceAllPages();
    // The record's page-range text; "" when it has no text form.
    static std::string GetPageRangeString();

    cocoa::Matrix* pageTypeMatrix = nullptr;
    cocoa::TextField* fromTextField = nullptr;
    cocoa::TextField* toTextField = nullptr;
    cocoa::TextField* rangeTextField = nullptr;
    cocoa::TextField* copiesTextField = nullptr;

private:
    Pages() = default;
    void refreshNameExamples();
};

}  // namespace indesign8
