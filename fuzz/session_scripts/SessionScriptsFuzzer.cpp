// Any bytes as a session script, read by the host runner's and the
// installer runner's grammars (each with the verbs they share). Nothing is
// performed: the harness checks only what the parse gives, with the
// properties of SessionGrammarCheck.h.

#include "FuzzSupport.h"
#include "SessionGrammarCheck.h"

#include "installer/Session.h"
#include "qxp/SessionScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    fuzz::checkGrammar(text, qxp::sessionGrammar());
    fuzz::checkGrammar(text, installer::sessionGrammar());
    return 0;
}
