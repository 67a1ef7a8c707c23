// The formula grammar. Every rule hands its elements to DtYaccClass::Reduce under the
// production number the analyser's actions are keyed by; the rules are listed in that order.
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {vantu::evaluator}
%define api.parser.class {TYaccRuntime}
%define api.value.type {vantu::evaluator::DtStack}
%define api.location.type {vantu::evaluator::TTextSpan}
%define parse.error simple
%locations
// A formula error is found at the first token that cannot follow, before any action runs on
// that token: every reduction waits for its lookahead, which lookahead correction checks.
%define lr.default-reduction accepting
%define parse.lac full
// The one conflict is the dangling else, shifted so that it belongs to the nearest if.
%expect 1

%parse-param {vantu::evaluator::DtLexClass& Lexer} {vantu::evaluator::DtYaccClass& Yacc}
%lex-param {vantu::evaluator::DtLexClass& Lexer}

%code requires {
#include "evaluator/EVTypes.h"
namespace vantu::evaluator {
class DtLexClass;
class DtYaccClass;
}
}

%code {
#include "evaluator/EVLexer.h"
#include "evaluator/EVYacc.h"

// A construct spans from the start of its first element to the end of its last.
#define YYLLOC_DEFAULT(Current, Rhs, N)                                                     \
    do {                                                                                   \
        if (N)                                                                             \
            (Current) = (N) == 1 ? YYRHSLOC(Rhs, 1)                                        \
                                 : ::vantu::evaluator::TTextSpan::join(YYRHSLOC(Rhs, 1),   \
                                                                       YYRHSLOC(Rhs, N));  \
        else                                                                               \
            (Current) = YYRHSLOC(Rhs, 0);                                                  \
    } while (false)

namespace vantu::evaluator {
inline int yylex(DtStack* Value, TTextSpan* Location, DtLexClass& Lexer) {
    return Lexer.Lex(*Value, *Location);
}
} // namespace vantu::evaluator
}

%token TK_EOF 0 "eof"
%token TK_ILLEGAL "illegal"
%token TK_LBRACE "{" TK_RBRACE "}" TK_SEMICOLON ";" TK_COMMA ","
%token TK_EQ "=" TK_GE ">=" TK_GT ">" TK_LE "<=" TK_LT "<" TK_MINUS "-" TK_NE "<>"
%token TK_PLUS "+" TK_SLASH "/" TK_STAR "*" TK_LPAREN "(" TK_RPAREN ")" TK_COLON ":"
%token TK_ASSIGN ":="
%token TK_INTVAL "intval" TK_REALVAL "realval" TK_IDENTIFIER "identifier" TK_STRVAL "strval"
%token TK_VAR "var" TK_INTEGER "integer" TK_REAL "real" TK_BOOLEAN "boolean" TK_STRING "string"
%token TK_TRUE "true" TK_FALSE "false" TK_AND "and" TK_OR "or" TK_NOT "not" TK_MOD "mod"
%token TK_DIV "div" TK_NOW "now" TK_DATE "date" TK_TIME "time" TK_IF "ifkey"
%token TK_THEN "thenkey" TK_ELSE "elsekey" TK_SWITCH "switchkey" TK_CASE "casekey"

%start formula

%%

formula: program { Yacc.Reduce(1, $$, @$, {&$1}); } ;

program
    : declarations main_statement { Yacc.Reduce(2, $$, @$, {&$1, &$2}); }
    | main_statement { Yacc.Reduce(3, $$, @$, {&$1}); }
    ;

declarations
    : var_section { Yacc.Reduce(4, $$, @$, {&$1}); }
    | declarations var_section { Yacc.Reduce(5, $$, @$, {&$1, &$2}); }
    ;

var_section: "var" declaration_list { Yacc.Reduce(6, $$, @$, {&$1, &$2}); } ;

main_statement
    : block { Yacc.Reduce(7, $$, @$, {&$1}); }
    | if_statement { Yacc.Reduce(8, $$, @$, {&$1}); }
    | expression { Yacc.Reduce(9, $$, @$, {&$1}); }
    ;

declaration_list
    : declaration { Yacc.Reduce(10, $$, @$, {&$1}); }
    | declaration_list declaration { Yacc.Reduce(11, $$, @$, {&$1, &$2}); }
    ;

declaration: type identifier_list ";" { Yacc.Reduce(12, $$, @$, {&$1, &$2, &$3}); } ;

type
    : simple_type { Yacc.Reduce(13, $$, @$, {&$1}); }
    | string_type { Yacc.Reduce(14, $$, @$, {&$1}); }
    ;

simple_type
    : ordinal_type { Yacc.Reduce(15, $$, @$, {&$1}); }
    | real_type { Yacc.Reduce(16, $$, @$, {&$1}); }
    ;

real_type: "real" { Yacc.Reduce(17, $$, @$, {&$1}); } ;

ordinal_type
    : "integer" { Yacc.Reduce(18, $$, @$, {&$1}); }
    | "boolean" { Yacc.Reduce(19, $$, @$, {&$1}); }
    ;

string_type: "string" { Yacc.Reduce(20, $$, @$, {&$1}); } ;

statement_list
    : statement { Yacc.Reduce(21, $$, @$, {&$1}); }
    | statement_list ";" statement { Yacc.Reduce(22, $$, @$, {&$1, &$2, &$3}); }
    | statement_list ";" { Yacc.Reduce(23, $$, @$, {&$1, &$2}); }
    ;

statement
    : simple_statement { Yacc.Reduce(24, $$, @$, {&$1}); }
    | structured_statement { Yacc.Reduce(25, $$, @$, {&$1}); }
    ;

simple_statement
    : expression { Yacc.Reduce(26, $$, @$, {&$1}); }
    | assignment { Yacc.Reduce(27, $$, @$, {&$1}); }
    ;

structured_statement
    : conditional_statement { Yacc.Reduce(28, $$, @$, {&$1}); }
    | block { Yacc.Reduce(29, $$, @$, {&$1}); }
    ;

conditional_statement
    : if_statement { Yacc.Reduce(30, $$, @$, {&$1}); }
    | switch_statement { Yacc.Reduce(31, $$, @$, {&$1}); }
    ;

assignment: "identifier" ":=" expression { Yacc.Reduce(32, $$, @$, {&$1, &$2, &$3}); } ;

block: "{" statement_list "}" { Yacc.Reduce(33, $$, @$, {&$1, &$2, &$3}); } ;

if_statement
    : if_word expression then_word statement
        { Yacc.Reduce(34, $$, @$, {&$1, &$2, &$3, &$4}); }
    | if_word expression then_word statement else_word statement
        { Yacc.Reduce(35, $$, @$, {&$1, &$2, &$3, &$4, &$5, &$6}); }
    ;

switch_statement
    : switch_word expression "{" case_list "}"
        { Yacc.Reduce(36, $$, @$, {&$1, &$2, &$3, &$4, &$5}); }
    | switch_word expression "{" case_list else_word statement "}"
        { Yacc.Reduce(37, $$, @$, {&$1, &$2, &$3, &$4, &$5, &$6, &$7}); }
    ;

case_list
    : case { Yacc.Reduce(38, $$, @$, {&$1}); }
    | case_list case { Yacc.Reduce(39, $$, @$, {&$1, &$2}); }
    ;

case: case_word label_list ":" statement { Yacc.Reduce(40, $$, @$, {&$1, &$2, &$3, &$4}); } ;

label_list
    : label { Yacc.Reduce(41, $$, @$, {&$1}); }
    | label_list "," label { Yacc.Reduce(42, $$, @$, {&$1, &$2, &$3}); }
    ;

expression
    : simple_expression { Yacc.Reduce(43, $$, @$, {&$1}); }
    | simple_expression "=" simple_expression { Yacc.Reduce(44, $$, @$, {&$1, &$2, &$3}); }
    | simple_expression "<>" simple_expression { Yacc.Reduce(45, $$, @$, {&$1, &$2, &$3}); }
    | simple_expression "<" simple_expression { Yacc.Reduce(46, $$, @$, {&$1, &$2, &$3}); }
    | simple_expression ">" simple_expression { Yacc.Reduce(47, $$, @$, {&$1, &$2, &$3}); }
    | simple_expression "<=" simple_expression { Yacc.Reduce(48, $$, @$, {&$1, &$2, &$3}); }
    | simple_expression ">=" simple_expression { Yacc.Reduce(49, $$, @$, {&$1, &$2, &$3}); }
    ;

simple_expression
    : term { Yacc.Reduce(50, $$, @$, {&$1}); }
    | simple_expression "+" term { Yacc.Reduce(51, $$, @$, {&$1, &$2, &$3}); }
    | simple_expression "-" term { Yacc.Reduce(52, $$, @$, {&$1, &$2, &$3}); }
    | simple_expression "or" term { Yacc.Reduce(53, $$, @$, {&$1, &$2, &$3}); }
    ;

term
    : signed_factor { Yacc.Reduce(54, $$, @$, {&$1}); }
    | term "*" signed_factor { Yacc.Reduce(55, $$, @$, {&$1, &$2, &$3}); }
    | term "/" signed_factor { Yacc.Reduce(56, $$, @$, {&$1, &$2, &$3}); }
    | term "div" signed_factor { Yacc.Reduce(57, $$, @$, {&$1, &$2, &$3}); }
    | term "mod" signed_factor { Yacc.Reduce(58, $$, @$, {&$1, &$2, &$3}); }
    | term "and" signed_factor { Yacc.Reduce(59, $$, @$, {&$1, &$2, &$3}); }
    ;

signed_factor
    : factor { Yacc.Reduce(60, $$, @$, {&$1}); }
    | "+" signed_factor { Yacc.Reduce(61, $$, @$, {&$1, &$2}); }
    | "-" signed_factor { Yacc.Reduce(62, $$, @$, {&$1, &$2}); }
    ;

factor
    : "identifier" { Yacc.Reduce(63, $$, @$, {&$1}); }
    | "strval" { Yacc.Reduce(64, $$, @$, {&$1}); }
    | number { Yacc.Reduce(65, $$, @$, {&$1}); }
    | boolean_constant { Yacc.Reduce(66, $$, @$, {&$1}); }
    | function_call { Yacc.Reduce(67, $$, @$, {&$1}); }
    | "not" factor { Yacc.Reduce(68, $$, @$, {&$1, &$2}); }
    | "(" expression ")" { Yacc.Reduce(69, $$, @$, {&$1, &$2, &$3}); }
    ;

function_call
    : clock_value { Yacc.Reduce(70, $$, @$, {&$1}); }
    | named_call { Yacc.Reduce(71, $$, @$, {&$1}); }
    ;

named_call: "identifier" argument_part { Yacc.Reduce(72, $$, @$, {&$1, &$2}); } ;

clock_value
    : "now" { Yacc.Reduce(73, $$, @$, {&$1}); }
    | "date" { Yacc.Reduce(74, $$, @$, {&$1}); }
    | "time" { Yacc.Reduce(75, $$, @$, {&$1}); }
    ;

argument_part: "(" argument_list ")" { Yacc.Reduce(76, $$, @$, {&$1, &$2, &$3}); } ;

argument_list
    : argument_list "," expression { Yacc.Reduce(77, $$, @$, {&$1, &$2, &$3}); }
    | expression { Yacc.Reduce(78, $$, @$, {&$1}); }
    ;

identifier_list
    : "identifier" { Yacc.Reduce(79, $$, @$, {&$1}); }
    | identifier_list "," "identifier" { Yacc.Reduce(80, $$, @$, {&$1, &$2, &$3}); }
    ;

label
    : number { Yacc.Reduce(81, $$, @$, {&$1}); }
    | boolean_constant { Yacc.Reduce(82, $$, @$, {&$1}); }
    | "strval" { Yacc.Reduce(83, $$, @$, {&$1}); }
    ;

number
    : "intval" { Yacc.Reduce(84, $$, @$, {&$1}); }
    | "realval" { Yacc.Reduce(85, $$, @$, {&$1}); }
    ;

boolean_constant
    : "true" { Yacc.Reduce(86, $$, @$, {&$1}); }
    | "false" { Yacc.Reduce(87, $$, @$, {&$1}); }
    ;

then_word: "thenkey" { Yacc.Reduce(88, $$, @$, {&$1}); } ;
if_word: "ifkey" { Yacc.Reduce(89, $$, @$, {&$1}); } ;
else_word: "elsekey" { Yacc.Reduce(90, $$, @$, {&$1}); } ;
switch_word: "switchkey" { Yacc.Reduce(91, $$, @$, {&$1}); } ;
case_word: "casekey" { Yacc.Reduce(92, $$, @$, {&$1}); } ;

%%

void vantu::evaluator::TYaccRuntime::error(const location_type& Location, const std::string& Message) {
    Yacc.SyntaxError(Location, Message);
}
