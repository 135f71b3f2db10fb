#pragma once
// Print and Simulate: both run the script's "printbuttonsaction" and return
// when the script has finished the batch. The cancel flag the script polls,
// and the question the script asks when a document fails its preflight.
//
// One instance per process; the interface file's "Print" object is that
// instance. The cancel flag is the script category's; whether a run is in
// progress lives beside the instance.

#include <cstdint>
#include <memory>
#include <string>

#include "cocoa/Object.h"

namespace cocoa {
class Button;
class TextField;
}  // namespace cocoa

namespace indesign8 {

inline constexpr const char* kCancelingTitle = "Canceling...";
inline constexpr const char* kCompletedSound = "completed.aiff";

// The preflight question's answers, the preflight action codes of the record.
enum PreflightAnswer : std::int32_t {
    kPreflightSkipDocument = 0,
    kPreflightStopPrinting = 1,
    kPreflightContinueAnyway = 3,
};

class Print : public cocoa::Object {
public:
    static Print& sharedInstance();
    static std::shared_ptr<Print> sharedPointer();
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;

    void printButtonAction(cocoa::Object* sender);
    void simulatePrintButtonAction(cocoa::Object* sender);
    void cancelProgressButtonAction(cocoa::Object* sender);
    // Remembers the cancel button's own title, to give it back at each run.
    void loadPrintControls();

    // Clears the cancel flag.
    static void InitPrintGlobals();
    static bool CheckIfPrintHasBeenCanceled();
    // The alert for a document that failed preflight: 0 skip, 3 continue
    // anyway, 1 stop (Return answers skip).
    static std::int32_t initiateActionRequired(const std::string& documentPath);
    // True while "printbuttonsaction" runs.
    static bool IsPrintInProgress();

    cocoa::Button* cancelProgressButton = nullptr;
    cocoa::Button* printButton = nullptr;
    cocoa::Button* simulatePrintButtonButton = nullptr;
    cocoa::TextField* howToCancelTextField = nullptr;

private:
    Print() = default;
    void runBatch(bool print);

    std::string cancelTitle_ = "Cancel";
};

}  // namespace indesign8
