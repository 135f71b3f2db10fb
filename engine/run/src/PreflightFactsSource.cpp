#include "engine/run/PreflightFactsSource.h"

#include "foundation/ProcessReset.h"

namespace engine {

namespace {
PreflightFactsSource* gPreflightFactsSource = nullptr;
// Only forgotten: the host belongs to whoever registered it.
const foundation::ProcessResetRegistration gPreflightFactsSourceReset{
    "engine.preflightfacts", foundation::ResetLayer::Product, [] { gPreflightFactsSource = nullptr; }};
}  // namespace

void setPreflightFactsSource(PreflightFactsSource* source) { gPreflightFactsSource = source; }
PreflightFactsSource* preflightFactsSource() { return gPreflightFactsSource; }

}  // namespace engine
