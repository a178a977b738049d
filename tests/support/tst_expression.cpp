/*
 * Evaluates short expression texts with ExpressionParser and compares the values, error state,
 * message and stored variables with what each row expects. Rows come from cases_data(), mostly
 * through the helpers ok and error, and cases() checks them one at a time. Variables are shared
 * state that outlives an evaluate() call, so init() clears them before each test and row. The last
 * test makes use of that lifetime, and also checks error positions and expression counts.
 */
#include "TestHarness.h"

#include "support/ExpressionParser.h"

#include <QTest>

#include <cmath>
#include <limits>

using Zv::ExpressionParser;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
// NaN is not equal even to itself, so cases() looks for it with std::isnan instead of comparing.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

QString repeated(const QString& piece, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}
} // namespace

class TestExpression : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cases_data();
    void cases();
    void variablesLastAcrossTexts();
};

// Qt Test calls this before each data row as well as each test function. Without it, names stored
// by earlier rows would fill the table that the symbol_table_full row counts on finding empty.
void TestExpression::init()
{
    ExpressionParser::clearVariables();
}

void TestExpression::cases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("values");   // one per non-empty expression
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("last");            // checked when an evaluation error stopped the parse
    QTest::addColumn<QString>("variable");       // checked when named
    QTest::addColumn<double>("variableValue");

    using L = QList<double>;
    // A row that must succeed: state 0 and no message. An empty var skips the variable check in
    // cases().
    auto ok = [&](const char* name, const QString& text, const L& values, const QString& var = QString(), double value = 0) {
        QTest::newRow(name) << text << values << 0 << QString() << 0.0 << var << value;
    };
    // The values listed are those of expressions finished before the error. The argument last is
    // compared for evaluation errors only, so syntax rows can leave it at 0.
    auto error = [&](const char* name, const QString& text, int state, const QString& message, double last = 0,
                     const L& values = L()) {
        QTest::newRow(name) << text << values << state << message << last << QString() << 0.0;
    };

    // Numbers
    ok("real_exponent", "1e3", L { 1000 });
    ok("real_leading_point", ".5", L { 0.5 });
    ok("real_trailing_point_negative_exponent", "2.e-1", L { 0.2 });
    ok("real_upper_exponent_with_sign", "1.25E+2", L { 125 });
    ok("real_fraction", "3.14159", L { 3.14159 });

    // Precedence and direction
    ok("power_right_to_left", "x = 2 ** 3 ** 2", L { 512 }, "x", 512);
    // Read as -(2 ** 2), which is -4; a tighter minus would give 4.
    ok("negation_looser_than_power", "-2 ** 2", L { -4 });
    ok("power_of_negative_exponent", "2 ** -1", L { 0.5 });
    ok("multiplication_before_addition", "1 + 2 * 3", L { 7 });
    ok("parentheses", "(1 + 2) * 3", L { 9 });
    // (10 - 4) - 3 is 3, while grouping from the right would give 10 - 1 = 9.
    ok("subtraction_left_to_right", "10 - 4 - 3", L { 3 });
    // (64 / 4) / 2 is 8; grouped from the right it would be 64 / 2 = 32.
    ok("division_left_to_right", "64 / 4 / 2", L { 8 });
    ok("power_before_multiplication", "2 * 3 ** 2", L { 18 });
    ok("unary_chain", "+-+3", L { -3 });
    // (!0) + 1 is 2. If the negation took in the whole sum, !(0 + 1) would give 0.
    ok("not_binds_to_primary", "!0 + 1, !3, !(2 - 2)", L { 2, 0, 1 });
    ok("comparisons", "1 < 2, 2 <= 2, 3 > 4, 3 >= 4, 1 == 1, 1 != 1", L { 1, 1, 0, 0, 1, 0 });
    // (1 < 2) == 1 is 1, whereas 1 < (2 == 1) would be 1 < 0, which is 0.
    ok("comparison_before_equality", "1 < 2 == 1", L { 1 });
    // The result is 1 or 0, not the deciding operand: 0 || 2 gives 1.
    ok("logic", "0 || 2, 0 && 1, 2 && 3, 0 || 0", L { 1, 0, 1, 0 });
    // 1 || (0 && 0) is 1; taken from left to right, (1 || 0) && 0 would be 0.
    ok("and_before_or", "1 || 0 && 0", L { 1 });
    ok("conditional", "1 ? 2 : 3, 0 ? 2 : 3", L { 2, 3 });
    ok("conditional_right_to_left", "0 ? 1 : 0 ? 2 : 4", L { 4 });
    ok("conditional_assignment_in_middle", "1 ? a = 7 : 0, a", L { 7, 7 });

    // Assignments
    ok("assignment_right_to_left", "f = g = 3, f + g", L { 3, 6 }, "g", 3);
    // Each step yields the value it stored: 10, 10 + 5 = 15, 15 - 3 = 12, 12 * 2 = 24, 24 / 4 = 6.
    ok("compound_assignments", "e = 10, e += 5, e -= 3, e *= 2, e /= 4", L { 10, 15, 12, 24, 6 }, "e", 6);
    ok("assignment_takes_conditional", "h = 0 ? 1 : 2", L { 2 }, "h", 2);
    // Reading an unknown name also enters it in the table: cases() must then find "nothing" there
    // with the value 0.
    ok("unknown_variable_reads_zero", "nothing + 1", L { 1 }, "nothing", 0);
    ok("names_with_digits_and_underscores", "_a1 = 2, _a1 * 2", L { 2, 4 }, "_a1", 2);

    // Every operand is evaluated, whatever the condition decides.
    ok("both_branches_evaluated", "1 ? (b = 1) : (c = 2), c", L { 1, 2 }, "b", 1);
    // The left 0 already settles the result, yet the assignment runs, so the second expression
    // reads 5.
    ok("and_evaluates_right_operand", "0 && (d = 5), d", L { 0, 5 });
    ok("or_evaluates_right_operand", "1 || (d = 6), d", L { 1, 6 });

    // Separators and white space
    ok("three_empty_expressions", ";;", L {});
    ok("empty_text", "", L {});
    ok("comma_and_semicolon", "1, 2; 3", L { 1, 2, 3 });
    // The line comment ends at the newline, so the 2 after it still counts and 1 + 2 gives 3. A
    // block comment left open runs to the end of the text without an error.
    ok("comments", "1 /* two */ + // rest of line\n 2 /* unterminated", L { 3 });
    ok("blanks", "\t1\r+\v2\f\n", L { 3 });
    // A NUL character ends the text, so the stray parenthesis behind it raises no syntax error.
    ok("text_ends_at_nul", QStringLiteral("4") + QChar(0) + QStringLiteral(" junk )"), L { 4 });

    // Functions
    ok("functions_one_argument", "sqrt(16), fabs(-2), log10(1000), exp(0), cos(0), tanh(0)", L { 4, 2, 3, 1, 1, 0 });
    ok("functions_two_arguments", "fmod(7, 3), atan2(1, 1) * 4", L { 1, M_PI });
    // The assignment inside the argument lasts beyond the call: sqrt(9) + 9 is 12.
    ok("function_argument_expressions", "sqrt(q = 9) + q", L { 12 }, "q", 9);

    // Evaluation errors stop the parse after the reduction that raised them.
    error("divide_by_zero", "1 / 0", 5, "Divide by Zero", 1);
    // The finished 2 stays in the values, the dividend 7 is the last value, and the 3 is never
    // reached.
    error("divide_by_zero_stops_parse", "2, 7 / 0, 3", 5, "Divide by Zero", 7, L { 2 });
    // Unlike the plain division above, /= raises no error: infinity is both the result and the
    // stored value.
    ok("divide_assign_by_zero_no_test", "x = 4, x /= 0", L { 4, kInf }, "x", kInf);
    ok("divide_assign_zero_by_zero", "y = 0, y /= 0", L { 0, kNaN }, "y", kNaN);
    error("wrong_number_of_arguments", "atan2(1)", 5, "Wrong Number of Arguments");
    error("no_arguments", "sin()", 5, "Wrong Number of Arguments");
    error("unknown_function", "foo(1)", 5, "Unknown Function");

    // Syntax errors
    error("missing_close_paren", "(1 + 2", 2, "Missing ')'");
    error("missing_colon", "1 ? 2", 2, "Missing ':'");
    error("unexpected_number", "1 2", 2, "Unexpected number");
    error("unexpected_character", "1 + )", 2, "Unexpected ')'");
    error("unexpected_unprintable", "1 + \\", 2, "Unexpected input");
    error("unexpected_at_sign", "1 + @", 2, "Unexpected '@'");
    error("single_ampersand", "1 & 2", 2, "Unexpected '&'");
    error("assignment_to_number", "3 = 4", 2, "Unexpected '='");
    error("unexpected_end", "x ==", 2, "Unexpected end of input");
    error("unexpected_operator_token", "1 += 2", 2, "Unexpected '+='");
    error("argument_list_unclosed", "fmod(1, 2", 2, "Unexpected end of input");

    // Capacities
    // v0 = 1, v1 = 2, ... v100 = 101: the 101st name finds the table full.
    QStringList assignments;
    L stored;
    for (int i = 0; i <= 100; ++i) {
        assignments << QStringLiteral("v%1 = %2").arg(i).arg(i + 1);
        // The 101st assignment fails, so its 101 is left out of the values and expected as the
        // last value instead.
        if (i < 100)
            stored << i + 1;
    }
    error("symbol_table_full", assignments.join(QStringLiteral(", ")), 5, "Symbol Table Full", 101, stored);
    // The start, the expressions so far, one entry per open parenthesis, the number and the
    // closing parenthesis: 128 entries at 124 levels.
    ok("nesting_at_stack_limit", repeated("(", 124) + "1" + repeated(")", 124), L { 1 });
    // With 125 levels the closing parenthesis would be entry 129. It is character 127 of the text,
    // and the column reported is the one after it.
    error("nesting_over_stack_limit", repeated("(", 125) + "1" + repeated(")", 125), 4,
          "Parser stack overflow, line 1, column 128");
    ok("long_name", repeated("n", 999) + " = 2", L { 2 });
    // One character more than the row above. The last value expected is the 2 from the right-hand
    // side.
    error("name_over_character_stack", repeated("n", 1000) + " = 2", 5, "Character Stack Overflow", 2);
    // 199 repeats and the final 1 make 200 arguments. They all fit, so the complaint is about what
    // sin accepts; the next row's 201 overflow the argument stack.
    error("arguments_at_capacity", "sin(" + repeated("1, ", 199) + "1)", 5, "Wrong Number of Arguments");
    error("arguments_over_capacity", "sin(" + repeated("1, ", 200) + "1)", 5, "Argument Stack Full", 1);
}

void TestExpression::cases()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, values);
    QFETCH(int, state);
    QFETCH(QString, message);
    QFETCH(double, last);
    QFETCH(QString, variable);
    QFETCH(double, variableValue);

    const ExpressionParser::Result result = ExpressionParser::evaluate(text);
    QCOMPARE(result.errorState, state);
    QCOMPARE(result.message, message);
    // A failed QCOMPARE returns from the function, so the loop below can index both lists with the
    // same i.
    QCOMPARE(result.values.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        if (std::isnan(values.at(i)))
            QVERIFY2(std::isnan(result.values.at(i)), qPrintable(QString::number(i)));
        else
            QCOMPARE(result.values.at(i), values.at(i));
    }
    if (state == ExpressionParser::EvaluationError)
        QCOMPARE(result.lastValue, last);
    if (!variable.isEmpty()) {
        // Starts at a value no row expects, so a lookup that reported success without writing it
        // would fail the comparison.
        double value = -1;
        QVERIFY(ExpressionParser::variable(variable, &value));
        if (std::isnan(variableValue))
            QVERIFY(std::isnan(value));
        else
            QCOMPARE(value, variableValue);
    }
}

void TestExpression::variablesLastAcrossTexts()
{
    // The outer parentheses keep the preprocessor from splitting the macro argument at the comma
    // in { 3, 6 }. The one-element list below needs none.
    QCOMPARE(ExpressionParser::evaluate(QStringLiteral("a = 3; b = a * 2")).values, (QVector<double> { 3, 6 }));
    QCOMPARE(ExpressionParser::evaluate(QStringLiteral("a + b")).values, QVector<double> { 9 });
    QCOMPARE(ExpressionParser::variableCount(), 2);
    // Function names are not variables.
    ExpressionParser::evaluate(QStringLiteral("sin(0)"));
    QVERIFY(!ExpressionParser::variable(QStringLiteral("sin"), nullptr));

    // An error reports where it was found: a tab moves to the next stop of eight columns.
    const ExpressionParser::Result result = ExpressionParser::evaluate(QStringLiteral("1 +\n\t)"));
    QCOMPARE(result.errorState, int(ExpressionParser::SyntaxError));
    QCOMPARE(result.line, 2);
    // The tab moves from column 1 to column 9, where the parenthesis stands; the position is taken
    // after reading it, hence 10.
    QCOMPARE(result.column, 10);
    QCOMPARE(result.expressions, 0);
    // Two separators delimit three empty expressions. They are counted here although they add
    // nothing to the values.
    QCOMPARE(ExpressionParser::evaluate(QStringLiteral(";;")).expressions, 3);
}

ORVALIS_TEST_MAIN(TestExpression)
#include "tst_expression.moc"
