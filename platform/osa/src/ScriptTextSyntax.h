#pragma once
// The compiled form of a window-control script: what ScriptTextParse makes
// of the text and ScriptTextRun carries out.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "osa/ScriptText.h"

namespace osa::text {

// A failure with its status, raised while compiling or running.
struct ScriptFailure {
    OSAStatus status;
    std::string message;
};

// One step of an object path: `cls` "name", `cls` N, every `cls`, `cls`
// alone (data source, menu, header cell), or a variable holding an object.
struct Element {
    enum class Selector { none, name, index, every, variable };
    std::string cls;  // "popup button", "data row", ...; the variable's name for `variable`
    Selector selector = Selector::none;
    std::string name;
    std::int64_t index = 0;
};

// Written order: the innermost element first ("data row 2 of data source of
// table view ..." is {data row 2, data source, table view ...}).
using ObjectPath = std::vector<Element>;

struct Expr;
using ExprList = std::vector<Expr>;

struct Call {
    std::string selector;
    bool ofClass = false;   // of class "name"
    std::string className;  // when ofClass
    ObjectPath receiver;    // otherwise; empty: the current tell target
    std::shared_ptr<ExprList> parameters;
};

struct Expr {
    enum class Kind { text, integer, boolean, list, record, object, call };
    Kind kind = Kind::text;
    std::string text;
    std::int64_t integer = 0;
    bool flag = false;
    std::shared_ptr<ExprList> items;  // list, record values
    std::vector<std::string> labels;  // record labels, in item order
    ObjectPath object;                // object (a lone variable too)
    std::shared_ptr<Call> call;
};

struct Statement;
using Block = std::vector<Statement>;

struct Statement {
    enum class Kind { tell, setProperty, setVariable, makeDataRow, makeMenuItem, remove, start, stop, update, call };
    Kind kind = Kind::update;
    int line = 0;
    std::string name;   // property or variable
    ObjectPath object;  // tell target, property owner (empty: the tell target), container, deleted object
    Expr value;         // set value; make menu item's properties
    bool atBeginning = false;
    std::shared_ptr<Block> body;  // tell
    std::shared_ptr<Call> call;
};

// Compiles the text (UTF-8 names and texts already converted from Mac
// Roman); throws ScriptFailure with kScriptSyntaxError.
Block parseScript(std::string_view utf8Source);

// Runs a compiled script against the application's windows; throws
// ScriptFailure.
void runScript(const Block& script);

}  // namespace osa::text
