/*
 * Checks the process-wide table of class methods, in which a class name and a selector together
 * lead to a C++ callable. The tests register lambdas, reach them through the plain call or the
 * typed ones, and compare the answer or expect a ScriptError. Some expectations hold only if the
 * table is empty when a test begins.
 */
#include "osa/ClassMethods.h"

#include "foundation/ProcessReset.h"
#include "testsupport/ProcessTest.h"

namespace {

using foundation::Value;

class ClassMethodsTest : public testsupport::ProcessTest {};

TEST_F(ClassMethodsTest, CallsTheRegisteredMethodWithItsArguments) {
    osa::registerClassMethod("Print", "SetReturnRecord:message:", [](const osa::Arguments& a) {
        // Reading one argument as an integer and the other as text makes the answer depend on both
        // order and kind.
        return Value(std::to_string(a[0].intValue()) + "/" + a[1].stringValue());
    });
    EXPECT_EQ(osa::callString("Print", "SetReturnRecord:message:", {12, "no"}), "12/no");
    EXPECT_TRUE(osa::hasClassMethod("Print", "SetReturnRecord:message:"));
    // The whole list is compared, so one entry left from elsewhere would fail it. An entry is
    // written as class, space, selector.
    EXPECT_EQ(osa::registeredClassMethods(), std::vector<std::string>{"Print SetReturnRecord:message:"});
}

TEST_F(ClassMethodsTest, TypedCallsReadOtherKindsAsEmpty) {
    osa::registerClassMethod("Print", "GetPDFPreset", [](const osa::Arguments&) { return Value(); });
    osa::registerClassMethod("Print", "GetNumberOfPages", [](const osa::Arguments&) { return Value(3); });
    osa::registerClassMethod("Print", "GetPrinterPreset", [](const osa::Arguments&) { return Value("Proof"); });
    EXPECT_EQ(osa::callString("Print", "GetPDFPreset"), "");
    // The optional form keeps null, which callString turned into an empty text just above.
    EXPECT_TRUE(osa::callOptionalString("Print", "GetPDFPreset").isNull());
    EXPECT_EQ(osa::callOptionalString("Print", "GetPrinterPreset"), Value("Proof"));
    EXPECT_EQ(osa::callInt("Print", "GetNumberOfPages"), 3);
    // A number counts as true here (3), while the text "Proof" read as a number gives 0 instead of
    // an error.
    EXPECT_TRUE(osa::callBool("Print", "GetNumberOfPages"));
    EXPECT_EQ(osa::callInt("Print", "GetPrinterPreset"), 0);
}

TEST_F(ClassMethodsTest, UnknownMethodsAndWrongArgumentCountsRaiseScriptErrors) {
    osa::registerClassMethod("Window", "StoreModalState:", [](const osa::Arguments&) { return Value(); });
    // Without its colon this is another selector, so the lookup fails. With it, one colon means
    // one argument: none or two are refused although the lambda itself never looks at them.
    EXPECT_THROW(osa::callClassMethod("Window", "StoreModalState"), osa::ScriptError);
    EXPECT_THROW(osa::callClassMethod("Window", "StoreModalState:"), osa::ScriptError);
    EXPECT_THROW(osa::callClassMethod("Window", "StoreModalState:", {true, false}), osa::ScriptError);
    EXPECT_NO_THROW(osa::callClassMethod("Window", "StoreModalState:", {true}));
    osa::unregisterClassMethod("Window", "StoreModalState:");
    EXPECT_THROW(osa::callClassMethod("Window", "StoreModalState:", {true}), osa::ScriptError);
}

TEST_F(ClassMethodsTest, MethodMayReplaceItselfWhileRunning) {
    osa::registerClassMethod("Pages", "ForceAllPages", [](const osa::Arguments&) {
        // This replaces the table entry whose lambda is still executing. The running call must
        // still reach its own return and answer 1; the next call finds the new lambda and answers
        // 2.
        osa::registerClassMethod("Pages", "ForceAllPages", [](const osa::Arguments&) { return Value(2); });
        return Value(1);
    });
    EXPECT_EQ(osa::callInt("Pages", "ForceAllPages"), 1);
    EXPECT_EQ(osa::callInt("Pages", "ForceAllPages"), 2);
}

TEST_F(ClassMethodsTest, ProcessResetEmptiesTheRegistry) {
    osa::registerClassMethod("Pages", "ForceAllPages", [](const osa::Arguments&) { return Value(); });
    foundation::resetProcess();
    EXPECT_TRUE(osa::registeredClassMethods().empty());
}

}  // namespace
