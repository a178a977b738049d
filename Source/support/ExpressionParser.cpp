/*
 * Evaluates expressions separated by commas or semicolons by recursive descent, computing values
 * while parsing and building no tree. nextToken() supplies one current token, and the parse
 * methods call each other from the loosest binding operator to the tightest, handing each computed
 * value to reduced(). push() and pop() only count the symbols a parse stack would hold, so that
 * deep nesting fails at a fixed limit. Errors leave through the Stop exception, which evaluate()
 * catches. Variables live in one process-wide table without a lock and outlast the call, even a
 * failed one.
 */
#include "support/ExpressionParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace Zv {

namespace {

// Two entries are taken at the start, one by each open bracket, and one briefly by a closing
// bracket. So 124 nested brackets around a number fit (2 + 124 + 1 + 1 = 128) and 125 do not.
const int kParseStackSize = 128;
const int kNameCharacters = 1000;
const int kArgumentValues = 200;
const int kSymbols = 100;

struct Symbol
{
    QByteArray name;
    double value;
};

// Kept sorted by name, compared byte by byte.
std::vector<Symbol>& symbols()
{
    static std::vector<Symbol> table;
    return table;
}

// What a name reads and writes once the table is full.
double g_scratch = 0;

// arguments tells which pointer is set: 1 means one, 2 means two, and the other is null.
// parseCall() chooses by that number, so a new row must keep them in step.
struct Function
{
    const char* name;
    int arguments;
    double (*one)(double);
    double (*two)(double, double);
};

double callAcos(double x) { return std::acos(x); }
double callAsin(double x) { return std::asin(x); }
double callAtan(double x) { return std::atan(x); }
double callAtan2(double y, double x) { return std::atan2(y, x); }
double callCos(double x) { return std::cos(x); }
double callCosh(double x) { return std::cosh(x); }
double callExp(double x) { return std::exp(x); }
double callFabs(double x) { return std::fabs(x); }
double callFmod(double x, double y) { return std::fmod(x, y); }
double callLog(double x) { return std::log(x); }
double callLog10(double x) { return std::log10(x); }
double callSin(double x) { return std::sin(x); }
double callSinh(double x) { return std::sinh(x); }
double callSqrt(double x) { return std::sqrt(x); }
double callTan(double x) { return std::tan(x); }
double callTanh(double x) { return std::tanh(x); }

// Sorted by name for the bisection.
const Function kFunctions[] = {
    { "acos", 1, callAcos, nullptr },
    { "asin", 1, callAsin, nullptr },
    { "atan", 1, callAtan, nullptr },
    { "atan2", 2, nullptr, callAtan2 },
    { "cos", 1, callCos, nullptr },
    { "cosh", 1, callCosh, nullptr },
    { "exp", 1, callExp, nullptr },
    { "fabs", 1, callFabs, nullptr },
    { "fmod", 2, nullptr, callFmod },
    { "log", 1, callLog, nullptr },
    { "log10", 1, callLog10, nullptr },
    { "sin", 1, callSin, nullptr },
    { "sinh", 1, callSinh, nullptr },
    { "sqrt", 1, callSqrt, nullptr },
    { "tan", 1, callTan, nullptr },
    { "tanh", 1, callTanh, nullptr },
};

// Bisects in strcmp order, so a misplaced row may not be found. For log among the 16 rows, row 7
// is fabs, row 11 is sin and row 9 is the match. Null means no such function.
const Function* findFunction(const QByteArray& name)
{
    int low = 0;
    int high = int(sizeof kFunctions / sizeof kFunctions[0]) - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int cmp = std::strcmp(name.constData(), kFunctions[mid].name);
        if (cmp == 0)
            return &kFunctions[mid];
        if (cmp < 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return nullptr;
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool expressionIsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Compares unsigned bytes, with the shorter name first when it begins the other: a, then ab.
// variable() and slotOf() must search by the same order.
bool lessByBytes(const QByteArray& a, const QByteArray& b)
{
    const int n = std::min(a.size(), b.size());
    const int cmp = std::memcmp(a.constData(), b.constData(), size_t(n));
    return cmp != 0 ? cmp < 0 : a.size() < b.size();
}

} // namespace

ExpressionParser::ExpressionParser(const QByteArray& text)
    : m_text(text)
    , m_pos(0)
    , m_line(1)
    , m_column(1)
    , m_token(End)
    , m_number(0)
    , m_char(0)
    , m_hasSeed(false)
    , m_depth(0)
    , m_nameChars(0)
    , m_arguments(0)
    , m_stop(false)
{
    // The text ends at its first NUL.
    const int nul = m_text.indexOf('\0');
    // peekChar() returns NUL for the end and takeChar() will not step over one, so none may remain
    // inside the text.
    if (nul >= 0)
        m_text.truncate(nul);
}

// Empty expressions are counted but give no value: 1,,2 yields two values and three expressions.
// Values completed before an error stay in the result, so 1, 2/0 returns the value 1 together with
// the error.
ExpressionParser::Result ExpressionParser::evaluate(const QString& text)
{
    ExpressionParser parser(text.toUtf8());
    try {
        parser.push();      // the parser's start
        parser.push();      // the expressions read so far
        parser.nextToken();
        for (;;) {
            const bool empty = parser.m_token == End || parser.m_token == Comma || parser.m_token == Semicolon;
            const double value = empty ? 0 : parser.parseExpression();
            // An expression counts once the token after it closes it.
            if (parser.m_token != End && parser.m_token != Comma && parser.m_token != Semicolon)
                parser.unexpected();
            if (!empty) {
                parser.pop(1);
                parser.m_result.values.append(value);
            }
            ++parser.m_result.expressions;
            if (parser.m_token == End)
                break;
            parser.nextToken();
        }
    } catch (const Stop&) {
    }
    return parser.m_result;
}

// Looks a name up without creating it, unlike a read inside an expression. value may be null, and
// is left untouched when the name is unknown.
bool ExpressionParser::variable(const QString& name, double* value)
{
    const QByteArray key = name.toUtf8();
    const std::vector<Symbol>& table = symbols();
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const Symbol& s, const QByteArray& k) { return lessByBytes(s.name, k); });
    if (it == table.end() || it->name != key)
        return false;
    if (value)
        *value = it->value;
    return true;
}

int ExpressionParser::variableCount()
{
    return int(symbols().size());
}

void ExpressionParser::clearVariables()
{
    symbols().clear();
    g_scratch = 0;
}

// ---- characters and tokens ----

char ExpressionParser::peekChar(int ahead) const
{
    const int at = m_pos + ahead;
    return at < m_text.size() ? m_text.at(at) : '\0';
}

void ExpressionParser::takeChar()
{
    const char c = peekChar();
    if (c == '\0')
        return;
    ++m_pos;
    if (c == '\n') {
        ++m_line;
        m_column = 1;
    } else if (c == '\t') {
        // Tab stops are 8 columns apart: from column 1 or 8 the next is 9, from 9 it is 17.
        m_column = ((m_column - 1) / 8 + 1) * 8 + 1;
    } else if (c != '\r' && c != '\f') {
        ++m_column;
    }
}

void ExpressionParser::skipSpace()
{
    for (;;) {
        const char c = peekChar();
        if (expressionIsBlank(c) || c == '\n') {
            takeChar();
        } else if (c == '/' && peekChar(1) == '*') {
            takeChar();
            takeChar();
            while (peekChar() != '\0' && !(peekChar() == '*' && peekChar(1) == '/'))
                takeChar();
            takeChar();
            takeChar();
        } else if (c == '/' && peekChar(1) == '/') {
            while (peekChar() != '\0' && peekChar() != '\n')
                takeChar();
        } else {
            return;
        }
    }
}

double ExpressionParser::readReal()
{
    double value = 0;
    while (isDigit(peekChar())) {
        value = value * 10 + (peekChar() - '0');
        takeChar();
    }
    if (peekChar() == '.') {
        takeChar();
        QByteArray fraction;
        while (isDigit(peekChar())) {
            fraction.append(peekChar());
            takeChar();
        }
        // Summed from the last digit back: for 25, (5 + 0) / 10 = 0.5, then (2 + 0.5) / 10 = 0.25.
        double rest = 0;
        for (int i = fraction.size() - 1; i >= 0; --i)
            rest = (fraction.at(i) - '0' + rest) / 10;
        value += rest;
    }
    const char e = peekChar();
    const char sign = peekChar(1);
    // The e belongs to the number only when digits follow it, with or without a sign. Otherwise it
    // starts a name, so 2e is the number 2 and then the name e.
    if ((e == 'e' || e == 'E') && (isDigit(sign) || ((sign == '+' || sign == '-') && isDigit(peekChar(2))))) {
        takeChar();
        bool negative = false;
        if (sign == '+' || sign == '-') {
            negative = sign == '-';
            takeChar();
        }
        long exponent = 0;
        while (isDigit(peekChar())) {
            // Further digits are read but not counted, so exponent stays below 1000000 and cannot
            // overflow.
            if (exponent < 100000)
                exponent = exponent * 10 + (peekChar() - '0');
            takeChar();
        }
        long double power = 1;
        long double base = 10;
        // Power by squaring: for exponent 5 (binary 101) power takes 10, skips 100 and takes
        // 10000, giving 100000.
        for (long n = exponent; n > 0; n >>= 1) {
            if (n & 1)
                power *= base;
            base *= base;
        }
        value = double(negative ? value / power : value * power);
    }
    return value;
}

// Leaves the token in m_token and its value in m_number or m_name. Newlines are plain space, so
// they do not end an expression. A name is charged to the name store at once, before its use is
// known, and the parse method that consumes it releases it with popName().
void ExpressionParser::nextToken()
{
    skipSpace();
    const char c = peekChar();
    m_char = c;
    if (c == '\0') {
        m_token = End;
        return;
    }
    if (isDigit(c) || (c == '.' && isDigit(peekChar(1)))) {
        m_token = Number;
        m_number = readReal();
        return;
    }
    if (isLetter(c)) {
        QByteArray name;
        while (isLetter(peekChar()) || isDigit(peekChar())) {
            name.append(peekChar());
            takeChar();
        }
        m_token = Name;
        m_name = name;
        pushName(name);
        return;
    }
    takeChar();
    const char n = peekChar();
    auto two = [this](TokenType type) {
        takeChar();
        m_token = type;
    };
    switch (c) {
    case '+': if (n == '=') two(AddAssign); else m_token = Plus; break;
    case '-': if (n == '=') two(SubAssign); else m_token = Minus; break;
    case '*':
        if (n == '*')
            two(Power);
        else if (n == '=')
            two(MulAssign);
        else
            m_token = Star;
        break;
    case '/': if (n == '=') two(DivAssign); else m_token = Slash; break;
    case '=': if (n == '=') two(Equal); else m_token = Assign; break;
    case '!': if (n == '=') two(NotEqual); else m_token = Not; break;
    case '<': if (n == '=') two(LessEqual); else m_token = Less; break;
    case '>': if (n == '=') two(GreaterEqual); else m_token = Greater; break;
    // A lone & or | becomes Other, which no grammar rule accepts, so it ends as a syntax error.
    case '&': if (n == '&') two(And); else m_token = Other; break;
    case '|': if (n == '|') two(Or); else m_token = Other; break;
    case '?': m_token = Question; break;
    case ':': m_token = Colon; break;
    case '(': m_token = LeftParen; break;
    case ')': m_token = RightParen; break;
    case ',': m_token = Comma; break;
    case ';': m_token = Semicolon; break;
    default: m_token = Other; break;
    }
}

QString ExpressionParser::tokenText() const
{
    switch (m_token) {
    case End: return QStringLiteral("end of input");
    case Number: return QStringLiteral("number");
    case Name: return QStringLiteral("name");
    case Power: return QStringLiteral("'**'");
    case AddAssign: return QStringLiteral("'+='");
    case SubAssign: return QStringLiteral("'-='");
    case MulAssign: return QStringLiteral("'*='");
    case DivAssign: return QStringLiteral("'/='");
    case Equal: return QStringLiteral("'=='");
    case NotEqual: return QStringLiteral("'!='");
    case LessEqual: return QStringLiteral("'<='");
    case GreaterEqual: return QStringLiteral("'>='");
    case And: return QStringLiteral("'&&'");
    case Or: return QStringLiteral("'||'");
    default:
        break;
    }
    const unsigned char c = static_cast<unsigned char>(m_char);
    if (c >= 0x20 && c < 0x7F && c != '\\')
        return QStringLiteral("'%1'").arg(QLatin1Char(char(c)));
    return QStringLiteral("input");
}

// ---- stores ----

void ExpressionParser::push(int entries)
{
    // A parse method that returns leaves one entry more than it found, standing for its value, and
    // the pop() calls are sized for that. Overflow throws here, without waiting for a reduction.
    if (m_depth + entries > kParseStackSize) {
        std::fprintf(stderr, "\nParser stack overflow, line %d, column %d\n", m_line, m_column);
        m_result.errorState = StackOverflow;
        m_result.message = QStringLiteral("Parser stack overflow, line %1, column %2").arg(m_line).arg(m_column);
        m_result.line = m_line;
        m_result.column = m_column;
        throw Stop();
    }
    m_depth += entries;
}

void ExpressionParser::pop(int entries)
{
    m_depth -= entries;
}

void ExpressionParser::pushName(const QByteArray& name)
{
    // Each name waiting for its reduction holds its characters and a terminator.
    if (m_nameChars + name.size() + 1 > kNameCharacters) {
        // A lone name of 999 bytes just fits. A name that does not fit is left uncounted, and
        // parsing goes on to the next reduced() call.
        evaluationError(QStringLiteral("Character Stack Overflow"));
        return;
    }
    m_nameChars += name.size() + 1;
}

void ExpressionParser::popName(const QByteArray& name)
{
    // Clamped at zero because a name that overflowed the store was never added, yet may still be
    // released before the parse stops.
    m_nameChars = std::max(0, m_nameChars - (name.size() + 1));
}

// Finds the variable or creates it as 0, so reading an unknown name also uses up one of the 100
// places. The pointer is good only until the next insertion, which may move the elements.
double* ExpressionParser::slotOf(const QByteArray& name)
{
    std::vector<Symbol>& table = symbols();
    auto it = std::lower_bound(table.begin(), table.end(), name,
                               [](const Symbol& s, const QByteArray& k) { return lessByBytes(s.name, k); });
    if (it != table.end() && it->name == name)
        return &it->value;
    if (int(table.size()) >= kSymbols) {
        evaluationError(QStringLiteral("Symbol Table Full"));
        return &g_scratch;
    }
    it = table.insert(it, Symbol { name, 0 });
    return &it->value;
}

// Does not throw, so the running step still gets its value to reduced(), which ends the parse.
// Another error before then replaces the message and position.
void ExpressionParser::evaluationError(const QString& message)
{
    m_result.message = message;
    m_result.line = m_line;
    m_result.column = m_column;
    if (m_result.errorState == NoError)
        m_result.errorState = EvaluationError;
    m_stop = true;
}

// Throws at once, so code after a failed check is not reached. The position is that after the
// current token: in 1 + ) the bracket stands in column 5 and column 6 is reported.
void ExpressionParser::syntaxError(const QString& message)
{
    m_result.errorState = SyntaxError;
    m_result.message = message;
    m_result.line = m_line;
    m_result.column = m_column;
    throw Stop();
}

void ExpressionParser::unexpected()
{
    syntaxError(QStringLiteral("Unexpected %1").arg(tokenText()));
}

void ExpressionParser::expect(TokenType type, const char* what)
{
    if (m_token != type)
        syntaxError(QStringLiteral("Missing %1").arg(QLatin1String(what)));
    push();
    nextToken();
}

// Every reduction passes its value here; an evaluation error ends the parse after it.
double ExpressionParser::reduced(double value)
{
    // Stored before the stop, so after 1/0 lastValue is the dividend, 1.
    m_result.lastValue = value;
    if (m_stop)
        throw Stop();
    return value;
}

// ---- grammar ----

double ExpressionParser::parseExpression()
{
    // A leading name may start an assignment or a plain expression, and the token after it
    // decides. Assignment groups to the right: a = b = 3 sets b, then a.
    if (m_token != Name)
        return parseConditional();
    const QByteArray name = m_name;
    push();
    nextToken();
    const TokenType op = m_token;
    if (op != Assign && op != AddAssign && op != SubAssign && op != MulAssign && op != DivAssign) {
        // Not an assignment: the name is the first primary of a conditional.
        pop(1);
        // The current token is already past the name, so the name is handed down in m_seed, and
        // parsePrimary() counts it on the stack again.
        m_hasSeed = true;
        m_seed = name;
        return parseConditional();
    }
    push();
    nextToken();
    const double value = parseExpression();
    pop(2);
    popName(name);
    // Looked up only after the right side, whose own new variables could move the table and leave
    // an earlier pointer dangling. A new name starts at 0, so a += 2 gives 2.
    double* slot = slotOf(name);
    switch (op) {
    case Assign: *slot = value; break;
    case AddAssign: *slot += value; break;
    case SubAssign: *slot -= value; break;
    case MulAssign: *slot *= value; break;
    default: *slot /= value; break;
    }
    return reduced(*slot);
}

double ExpressionParser::parseConditional()
{
    const double condition = parseOr();
    if (m_token != Question)
        return condition;
    push();
    nextToken();
    // Both branches are evaluated and only the value is chosen: 1 ? 2 : 3/0 still stops with an
    // error, and an assignment in the other branch takes effect.
    const double whenTrue = parseExpression();
    expect(Colon, "':'");
    // Chains group to the right, and an assignment in this branch needs brackets.
    const double whenFalse = parseConditional();
    pop(4);
    return reduced(condition != 0 ? whenTrue : whenFalse);
}

double ExpressionParser::parseOr()
{
    double left = parseAnd();
    while (m_token == Or) {
        push();
        nextToken();
        // Evaluated even when the left side already decides, since parsing and evaluating are one
        // step: 1 || 1/0 stops with an error. parseAnd() does the same.
        const double right = parseAnd();
        pop(2);
        left = reduced((left != 0 || right != 0) ? 1 : 0);
    }
    return left;
}

double ExpressionParser::parseAnd()
{
    double left = parseEquality();
    while (m_token == And) {
        push();
        nextToken();
        const double right = parseEquality();
        pop(2);
        left = reduced((left != 0 && right != 0) ? 1 : 0);
    }
    return left;
}

double ExpressionParser::parseEquality()
{
    double left = parseRelational();
    while (m_token == Equal || m_token == NotEqual) {
        const TokenType op = m_token;
        push();
        nextToken();
        const double right = parseRelational();
        pop(2);
        // Doubles are compared exactly, so 0.1 + 0.2 == 0.3 normally gives 0.
        left = reduced((op == Equal ? left == right : left != right) ? 1 : 0);
    }
    return left;
}

double ExpressionParser::parseRelational()
{
    double left = parseAdditive();
    while (m_token == Less || m_token == LessEqual || m_token == Greater || m_token == GreaterEqual) {
        const TokenType op = m_token;
        push();
        nextToken();
        const double right = parseAdditive();
        pop(2);
        bool result;
        switch (op) {
        case Less: result = left < right; break;
        case LessEqual: result = left <= right; break;
        case Greater: result = left > right; break;
        default: result = left >= right; break;
        }
        // The outcome is the next left side, so 3 > 2 > 1 compares 1 with 1 and gives 0.
        left = reduced(result ? 1 : 0);
    }
    return left;
}

double ExpressionParser::parseAdditive()
{
    double left = parseMultiplicative();
    while (m_token == Plus || m_token == Minus) {
        const TokenType op = m_token;
        push();
        nextToken();
        const double right = parseMultiplicative();
        pop(2);
        left = reduced(op == Plus ? left + right : left - right);
    }
    return left;
}

double ExpressionParser::parseMultiplicative()
{
    double left = parseUnary();
    while (m_token == Star || m_token == Slash) {
        const TokenType op = m_token;
        push();
        nextToken();
        const double right = parseUnary();
        pop(2);
        if (op == Star) {
            left = reduced(left * right);
        } else if (right == 0) {
            evaluationError(QStringLiteral("Divide by Zero"));
            // Throws, because the error just recorded has set m_stop.
            left = reduced(left);
        } else {
            left = reduced(left / right);
        }
    }
    return left;
}

double ExpressionParser::parseUnary()
{
    // With a seed waiting, the current token comes after the name: in a - 1 the minus is
    // parseAdditive()'s operator, not a sign.
    if (!m_hasSeed && (m_token == Minus || m_token == Plus)) {
        const TokenType op = m_token;
        push();
        nextToken();
        const double operand = parseUnary();
        pop(1);
        return reduced(op == Minus ? -operand : operand);
    }
    return parsePower();
}

double ExpressionParser::parsePower()
{
    const double base = parsePrimary();
    if (m_token != Power)
        return base;
    push();
    nextToken();
    // Going through parseUnary() permits 2 ** -1 and groups to the right: 2 ** 3 ** 2 is 2 ** 9 =
    // 512. A sign before the base is applied outside this method, so -2 ** 2 is -4.
    const double exponent = parseUnary();
    pop(2);
    return reduced(std::pow(base, exponent));
}

double ExpressionParser::parsePrimary()
{
    QByteArray name;
    if (m_hasSeed) {
        // The name was taken (and stacked) before it was known not to be assigned to.
        m_hasSeed = false;
        name.swap(m_seed);
        push();
    } else {
        switch (m_token) {
        case Number: {
            const double value = m_number;
            push();
            nextToken();
            return reduced(value);
        }
        case LeftParen: {
            push();
            nextToken();
            const double value = parseExpression();
            expect(RightParen, "')'");
            pop(2);
            return reduced(value);
        }
        case Not: {
            push();
            nextToken();
            // Takes a primary alone, so ! binds tighter than **: !2 ** 0 is 0 ** 0, which is 1.
            const double operand = parsePrimary();
            pop(1);
            return reduced(operand == 0 ? 1 : 0);
        }
        case Name:
            name = m_name;
            push();
            nextToken();
            break;
        default:
            // Throws, so the code below runs only with a name in hand.
            unexpected();
        }
    }
    // The bracket alone makes a name a function, so variables cannot hide one: after sin = 2,
    // sin(0) still calls the function.
    if (m_token == LeftParen)
        return parseCall(name);
    popName(name);
    return reduced(*slotOf(name));
}

// Evaluates the arguments before looking the name up, so their assignments take effect and their
// errors come first even for an unknown function. The name, both brackets and the argument list
// count as four entries and become one.
double ExpressionParser::parseCall(const QByteArray& name)
{
    push();         // '('
    nextToken();
    std::vector<double> arguments;
    if (m_token == RightParen) {
        push();     // the empty argument list
    } else {
        for (;;) {
            arguments.push_back(parseExpression());
            // m_arguments counts over the calls still open: in f(1, g(2, 3)) it reaches 3 inside
            // g, drops to 1 when g closes and returns to 2 with g's value. The 201st value held at
            // once is the error.
            if (m_arguments + 1 > kArgumentValues) {
                evaluationError(QStringLiteral("Argument Stack Full"));
                reduced(arguments.back());
            }
            ++m_arguments;
            if (arguments.size() > 1)
                pop(2);     // arguments ',' expression -> arguments
            if (m_token != Comma)
                break;
            push();
            nextToken();
        }
        if (m_token != RightParen)
            unexpected();
    }
    push();         // ')'
    nextToken();
    pop(3);
    popName(name);
    m_arguments -= int(arguments.size());

    // Stays 0 for an unknown function or a wrong count, and becomes lastValue as the parse stops.
    // Function results are not checked, so a NaN from sqrt(-1) is passed on as the value.
    double value = 0;
    const Function* function = findFunction(name);
    if (!function)
        evaluationError(QStringLiteral("Unknown Function"));
    else if (int(arguments.size()) != function->arguments)
        evaluationError(QStringLiteral("Wrong Number of Arguments"));
    else if (function->arguments == 1)
        value = function->one(arguments[0]);
    else
        value = function->two(arguments[0], arguments[1]);
    return reduced(value);
}

} // namespace Zv
