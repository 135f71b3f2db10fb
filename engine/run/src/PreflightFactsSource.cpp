#include "engine/PreflightFactsSource.h"

namespace engine {

namespace {
PreflightFactsSource* gPreflightFactsSource = nullptr;
}

void setPreflightFactsSource(PreflightFactsSource* source) { gPreflightFactsSource = source; }
PreflightFactsSource* preflightFactsSource() { return gPreflightFactsSource; }

}  // namespace engine
