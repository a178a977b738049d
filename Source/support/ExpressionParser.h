#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Zv {

// A small calculator language over doubles and named variables, evaluated while it is parsed.
//
// A text holds expressions separated by ',' or ';' (each may be empty). Operators, loosest
// first: assignment (= += -= *= /=, right to left), conditional ?:, ||, &&, == !=, < <= > >=,
// + -, * /, unary - +, power ** (right to left), then numbers, variables, (...), !primary and
// function calls. Every operand is evaluated, whatever a condition decides. White space
// includes /* */ and // comments.
//
// Variables live in one table for the whole process (at most 100 names); one evaluation may
// run at a time.
class ExpressionParser
{
public:
    enum ErrorState { NoError = 0, SyntaxError = 2, StackOverflow = 4, EvaluationError = 5 };

    struct Result
    {
        QVector<double> values;  // the value of each non-empty expression, in order
        int expressions = 0;     // expressions in the text, empty ones included
        double lastValue = 0;    // the value the parse worked out last (also after an error)
        int errorState = NoError;
        QString message;
        int line = 0;            // where the error was found
        int column = 0;
    };

    // Parses and evaluates the text. The parse stops at the first error.
    static Result evaluate(const QString& text);

    // The variable's value; false when the name was never met.
    static bool variable(const QString& name, double* value);
    static int variableCount();
    static void clearVariables();

private:
    enum TokenType {
        End, Number, Name, Plus, Minus, Star, Slash, Power, Assign, AddAssign, SubAssign,
        MulAssign, DivAssign, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, And, Or,
        Not, Question, Colon, LeftParen, RightParen, Comma, Semicolon, Other
    };

    struct Stop
    {
    };

    explicit ExpressionParser(const QByteArray& text);

    // Characters and tokens.
    char peekChar(int ahead = 0) const;
    void takeChar();
    void skipSpace();
    void nextToken();
    double readReal();
    QString tokenText() const;

    // The parse stack, the name characters and the arguments, with their capacities.
    void push(int entries = 1);
    void pop(int entries);
    void pushName(const QByteArray& name);
    void popName(const QByteArray& name);

    // Grammar levels, loosest first; each leaves one entry on the parse stack.
    double parseExpression();
    double parseConditional();
    double parseOr();
    double parseAnd();
    double parseEquality();
    double parseRelational();
    double parseAdditive();
    double parseMultiplicative();
    double parseUnary();
    double parsePower();
    double parsePrimary();
    double parseCall(const QByteArray& name);
    double reduced(double value);
    void expect(TokenType type, const char* what);

    double* slotOf(const QByteArray& name);
    void evaluationError(const QString& message);
    [[noreturn]] void syntaxError(const QString& message);
    [[noreturn]] void unexpected();

    QByteArray m_text;
    int m_pos;
    int m_line;
    int m_column;

    TokenType m_token;
    double m_number;
    QByteArray m_name;
    char m_char;

    // A name already taken from the input when the parser found it does not start an
    // assignment; the next primary is that name.
    bool m_hasSeed;
    QByteArray m_seed;

    int m_depth;
    int m_nameChars;
    int m_arguments;
    bool m_stop;
    Result m_result;
};

} // namespace Zv
