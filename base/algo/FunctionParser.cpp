/*
 * Compiles a formula into byte code and evaluates it on a small stack machine. Parse stores the
 * variable letters, removes blanks, has CheckSyntax accept the text and then lets Compile run
 * CompileSubstr twice, first to count the sizes and then to fill the arrays. Compilation trusts
 * the syntax check and reports no errors of its own except lack of memory. Eval runs the resulting
 * postfix code on the stack that Compile allocated; since that stack belongs to the object, two
 * evaluations of one object must not overlap.
 */
#include "FunctionParser.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <new>
#include <string>

namespace {

// OP_ADD to OP_POW follow the order of the operator string in CompileSubstr, which emits OP_ADD
// plus the position. Functions are OP_FUNC plus their index in Funcs, 8 to 22 for the fifteen
// names, and must stay below OP_VAR. Variables are OP_VAR plus their index, so 229 is the highest
// index that fits a byte.
enum : unsigned char
{
    OP_IMMED = 1,
    OP_NEG = 2,
    OP_ADD = 3,
    OP_SUB = 4,
    OP_MUL = 5,
    OP_DIV = 6,
    OP_POW = 7,
    OP_FUNC = 8,
    OP_VAR = 26,
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// strchr also finds the terminator, so without the first test the end of the text would count as
// an operator.
bool IsOperator(char c)
{
    return c != '\0' && std::strchr("+-*/^", c) != nullptr;
}

// A number starts at a digit, or at a point followed by a digit.
bool StartsNumber(const char* p)
{
    return IsDigit(p[0]) || (p[0] == '.' && IsDigit(p[1]));
}

// strtod with a point as decimal separator, whatever the user's locale.
double ReadNumber(const char* text, const char** end)
{
    // The locale is created once and kept for the life of the program. strtod also takes exponents
    // and hexadecimal numbers, so the end it reports, not a scan for digits, decides where a
    // number stops.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, c_locale);
    *end = stop;
    return value;
}

// The function whose name begins text, the longest name winning; -1 when none.
int FunctionAt(const char* text, int* length)
{
    // Taking the longest match makes the order of the table irrelevant here: "sinh(" matches both
    // "sin" and "sinh", and the second wins. What follows the name is not looked at; callers test
    // for the parenthesis themselves.
    int found = -1;
    int best = 0;
    for (int f = 0; f < FunctionParser::NUM_FUNCS; ++f) {
        const int len = static_cast<int>(std::strlen(FunctionParser::Funcs[f]));
        if (len > best && std::strncmp(text, FunctionParser::Funcs[f], len) == 0) {
            found = f;
            best = len;
        }
    }
    *length = best;
    return found;
}

// The index of the ")" matching the "(" at open, not beyond last; -1 when it is not closed there.
int MatchingParenthesis(const char* text, int open, int last)
{
    int depth = 0;
    for (int i = open; i <= last; ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    }
    return -1;
}

// True when the sign at k belongs to a number's exponent, as strtod reads that number.
bool IsInsideNumber(const char* text, int first, int k)
{
    // Walks back over letters, digits and points to where a number could begin, then rereads it.
    // In "2e-3" the number ends at 4, beyond the sign at 2, so the sign belongs to it; in "2-3" it
    // ends at 1, and the minus is an operator.
    int start = k;
    while (start > first && (IsLetterOrDigit(text[start - 1]) || text[start - 1] == '.'))
        --start;
    if (start == k || !StartsNumber(text + start))
        return false;
    const char* end = nullptr;
    ReadNumber(text + start, &end);
    return end > text + k;
}

// The case numbers are positions in Funcs. error is written just when the argument is outside the
// function's domain, so the caller must set it to EVAL_OK first and drop the returned value when
// it has changed.
double ApplyFunction(int f, double v, int& error)
{
    switch (f) {
    case 0:
        return std::fabs(v);
    case 1:
        return std::exp(v);
    case 2:
        return std::ceil(v);
    case 3:
        return std::floor(v);
    case 4:
        if (v <= 0.0)
            error = FunctionParser::EVAL_LOG_NOT_POSITIVE;
        return std::log(v);
    case 5:
        if (v < 0.0)
            error = FunctionParser::EVAL_SQRT_NEGATIVE;
        return std::sqrt(v);
    case 6:
        return std::sin(v);
    case 7:
        return std::cos(v);
    case 8:
        return std::tan(v);
    case 9:
        if (v < -1.0 || v > 1.0)
            error = FunctionParser::EVAL_ASIN_ACOS_RANGE;
        return std::asin(v);
    case 10:
        if (v < -1.0 || v > 1.0)
            error = FunctionParser::EVAL_ASIN_ACOS_RANGE;
        return std::acos(v);
    case 11:
        return std::atan(v);
    case 12:
        return std::sinh(v);
    case 13:
        return std::cosh(v);
    default:
        return std::tanh(v);
    }
}

} // namespace

// The position of a name is its number in the byte code and in ApplyFunction, so a name cannot be
// moved without moving its case.
const char* const FunctionParser::Funcs[NUM_FUNCS] = {"abs", "exp",  "ceil", "floor", "log",  "sqrt", "sin", "cos",
                                                      "tan", "asin", "acos", "atan",  "sinh", "cosh", "tanh"};

// ErrorMsg uses the parse error code as the index, so the texts must stay in the order of the
// codes.
const char* const FunctionParser::ParseErrorMessage[6] = {
    "Syntax error",      "Mismatched parenthesis",          "Missing ')'",
    "Empty parentheses", "Syntax error. Operator expected", "Not enough memory"};

FunctionParser::FunctionParser() = default;

FunctionParser::~FunctionParser() = default;

// Returns -1 on success, the position of a syntax error in the text as typed, or the length plus
// one when memory runs out. The letters are read as int because variadic arguments narrower than
// int are promoted to it.
int FunctionParser::Parse(const wchar_t* expr, unsigned n, ...)
{
    m_variables.reset(n > 0 ? new unsigned char[n] : nullptr);
    m_num_vars = static_cast<int32_t>(n);
    va_list args;
    va_start(args, n);
    for (unsigned v = 0; v < n; ++v)
        m_variables[v] = static_cast<unsigned char>(va_arg(args, int));
    va_end(args);

    // The language is ASCII. Anything else is refused where it was typed, so the narrow
    // text is always exactly as long as the wide one and always terminated.
    const size_t length = expr ? std::wcslen(expr) : 0;
    std::string typed(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        // wchar_t is signed on some platforms, hence the test below zero. The position is returned
        // directly, as no blanks have been removed yet.
        if (expr[i] < 0 || expr[i] > 0x7F) {
            m_parse_error = PARSE_SYNTAX;
            return static_cast<int>(i);
        }
        typed[i] = static_cast<char>(expr[i]);
    }

    std::string packed;
    packed.reserve(length);
    for (char c : typed) {
        if (!IsBlank(c))
            packed.push_back(c);
    }

    const int error = CheckSyntax(packed.c_str());
    if (error >= 0) {
        // The error position in the text as typed: skip the blanks the packing removed.
        int seen = 0;
        // For "a + * b" the packed text is "a+*b" with the error at 2; counting the characters
        // that are not blank leads back to position 4. An error at the end of the packed text
        // matches no character and becomes the full length.
        for (size_t i = 0; i < length; ++i) {
            if (IsBlank(typed[i]))
                continue;
            if (seen == error)
                return static_cast<int>(i);
            ++seen;
        }
        return static_cast<int>(length);
    }
    if (!Compile(packed.c_str()))
        return static_cast<int>(length) + 1;
    m_parse_error = -1;
    return -1;
}

const char* FunctionParser::ErrorMsg() const
{
    return m_parse_error >= 0 ? ParseErrorMessage[m_parse_error] : nullptr;
}

// When a letter was given twice, the first one wins. Letters beyond MAX_VARIABLES cannot be used
// in a formula.
int FunctionParser::VariableIndex(unsigned char c) const
{
    const int usable = m_num_vars < static_cast<int>(MAX_VARIABLES) ? m_num_vars : static_cast<int>(MAX_VARIABLES);
    for (int v = 0; v < usable; ++v) {
        if (m_variables[v] == c)
            return v;
    }
    return -1;
}

// Alternates between an operand with its closing parentheses and an operator. An opening
// parenthesis or a function name goes back to expecting an operand, so a minus may follow it. One
// sign is taken per operand: "a*-b" passes, "--a" does not. Returns -1 or the position in the
// packed text.
int FunctionParser::CheckSyntax(const char* text)
{
    auto fail = [this](int code, int pos) {
        m_parse_error = code;
        return pos;
    };
    int pos = 0;
    int depth = 0;
    for (;;) {
        // An operand.
        if (text[pos] == '-')
            ++pos;
        if (text[pos] == '\0')
            return fail(PARSE_SYNTAX, pos);
        int name_length = 0;
        // Function names are tried before variables, so "abs" is the function even when a is a
        // variable letter.
        if (FunctionAt(text + pos, &name_length) >= 0) {
            pos += name_length;
            if (text[pos] != '(')
                return fail(PARSE_SYNTAX, pos);
            ++depth;
            ++pos;
            continue;
        }
        if (text[pos] == '(') {
            ++depth;
            ++pos;
            continue;
        }
        if (StartsNumber(text + pos)) {
            const char* end = nullptr;
            ReadNumber(text + pos, &end);
            pos = static_cast<int>(end - text);
        } else if (VariableIndex(static_cast<unsigned char>(text[pos])) >= 0) {
            ++pos;
        } else {
            return fail(PARSE_SYNTAX, pos);
        }
        // Closing parentheses after the operand.
        while (text[pos] == ')') {
            if (depth == 0)
                return fail(PARSE_MISMATCHED_PARENTHESIS, pos);
            if (text[pos - 1] == '(')
                return fail(PARSE_EMPTY_PARENTHESES, pos);
            --depth;
            ++pos;
        }
        if (text[pos] == '\0') {
            if (depth > 0)
                return fail(PARSE_MISSING_PARENTHESIS, pos);
            m_parse_error = -1;
            return -1;
        }
        if (!IsOperator(text[pos]))
            return fail(PARSE_OPERATOR_EXPECTED, pos);
        ++pos;
    }
}

// Null arrays are also what puts the next CompileSubstr into counting mode, so Compile has to
// begin with this call.
void FunctionParser::FreeProgram()
{
    m_comp.m_byte_code.reset();
    m_comp.m_immed.reset();
    m_comp.m_stack.reset();
    m_comp.m_byte_code_size = 0;
    m_comp.m_immed_size = 0;
    m_comp.m_stack_size = 0;
    m_comp.m_stack_ptr = 0;
    m_comp.m_vars_needed = 0;
}

// Both passes take the same path through the text, so the sizes counted by the first fit what the
// second writes.
bool FunctionParser::Compile(const char* text)
{
    FreeProgram();
    const int last = static_cast<int>(std::strlen(text)) - 1;
    // Sizing pass: no arrays yet, so only the sizes are counted.
    CompileSubstr(text, 0, last);
    const uint32_t code_size = m_comp.m_byte_code_size;
    const uint32_t immed_size = m_comp.m_immed_size;
    const uint32_t stack_size = m_comp.m_stack_size;

    if (code_size > 0)
        m_comp.m_byte_code.reset(new (std::nothrow) unsigned char[code_size]);
    if (immed_size > 0)
        m_comp.m_immed.reset(new (std::nothrow) double[immed_size]);
    if (stack_size > 0)
        m_comp.m_stack.reset(new (std::nothrow) double[stack_size]);
    if ((code_size > 0 && !m_comp.m_byte_code) || (immed_size > 0 && !m_comp.m_immed) ||
        (stack_size > 0 && !m_comp.m_stack)) {
        FreeProgram();
        m_parse_error = PARSE_NO_MEMORY;
        return false;
    }

    // The sizes now serve as writing positions and must start from 0 again, or the second pass
    // would write behind the arrays.
    m_comp.m_byte_code_size = 0;
    m_comp.m_immed_size = 0;
    m_comp.m_stack_ptr = 0;
    m_comp.m_vars_needed = 0;
    CompileSubstr(text, 0, last);
    m_comp.m_stack_size = stack_size;
    return true;
}

// Without an array the byte is just counted, which is the sizing pass.
void FunctionParser::AddCompiledByte(unsigned char c)
{
    if (m_comp.m_byte_code)
        m_comp.m_byte_code[m_comp.m_byte_code_size] = c;
    ++m_comp.m_byte_code_size;
}

// Returns the opcode for the atom at text. Constants are stored in the order their opcodes are
// emitted, and Eval takes them in that same order, so the code holds no index for them.
unsigned FunctionParser::MathItemNumber(const char* text)
{
    if (StartsNumber(text)) {
        const char* end = nullptr;
        const double value = ReadNumber(text, &end);
        if (m_comp.m_immed)
            m_comp.m_immed[m_comp.m_immed_size] = value;
        ++m_comp.m_immed_size;
        return OP_IMMED;
    }
    const int v = VariableIndex(static_cast<unsigned char>(text[0]));
    if (v < 0)
        return 0;
    // The highest index used plus one: a formula using just b out of a, b and c needs two values.
    if (static_cast<uint32_t>(v) + 1 > m_comp.m_vars_needed)
        m_comp.m_vars_needed = static_cast<uint32_t>(v) + 1;
    return OP_VAR + static_cast<unsigned>(v);
}

// Emits the operands before their operator. "a-b*2" becomes a, b, 2, multiply, subtract and needs
// a stack of three. The range from first to last must be a complete expression that CheckSyntax
// has accepted.
void FunctionParser::CompileSubstr(const char* text, int first, int last)
{
    // Strips parentheses that enclose the whole range. In "(a)+(b)" the first one closes before
    // the end, so nothing is removed.
    while (text[first] == '(' && MatchingParenthesis(text, first, last) == last) {
        ++first;
        --last;
    }

    int name_length = 0;
    if (text[first] == '-') {
        const int next = first + 1;
        if (text[next] == '(' && MatchingParenthesis(text, next, last) == last) {
            CompileSubstr(text, next + 1, last - 1);
            AddCompiledByte(OP_NEG);
            return;
        }
        if (FunctionAt(text + next, &name_length) >= 0 && text[next + name_length] == '(' &&
            MatchingParenthesis(text, next + name_length, last) == last) {
            CompileSubstr(text, next, last);
            AddCompiledByte(OP_NEG);
            return;
        }
    } else {
        const int f = FunctionAt(text + first, &name_length);
        if (f >= 0 && text[first + name_length] == '(' &&
            MatchingParenthesis(text, first + name_length, last) == last) {
            CompileSubstr(text, first + name_length + 1, last - 1);
            AddCompiledByte(static_cast<unsigned char>(OP_FUNC + f));
            return;
        }
    }

    // Split at the rightmost operator of the lowest precedence, outside parentheses.
    static const char operators[] = "+-*/^";
    // Splitting at the rightmost operator groups to the left: "a-b-c" is (a-b)-c, and "2^3^2" is
    // 8^2 = 64. The scan stops before first, so a leading minus is not taken for a subtraction.
    for (int o = 0; o < 5; ++o) {
        const char op = operators[o];
        int depth = 0;
        for (int i = last; i > first; --i) {
            const char c = text[i];
            if (c == ')') {
                ++depth;
            } else if (c == '(') {
                --depth;
            } else if (depth == 0 && c == op) {
                // A minus right after another operator is the sign of its operand. In "a--b" the
                // second minus is passed over and the split falls on the first.
                if (op == '-' && (text[i - 1] == '(' || IsOperator(text[i - 1])))
                    continue;
                if ((op == '+' || op == '-') && IsInsideNumber(text, first, i))
                    continue;
                CompileSubstr(text, first, i - 1);
                CompileSubstr(text, i + 1, last);
                AddCompiledByte(static_cast<unsigned char>(OP_ADD + o));
                // A binary operator replaces two values by one. Functions and negation keep the
                // height and need no bookkeeping.
                --m_comp.m_stack_ptr;
                return;
            }
        }
    }

    // An atom with an optional leading minus.
    const bool negate = text[first] == '-';
    if (negate)
        ++first;
    AddCompiledByte(static_cast<unsigned char>(MathItemNumber(text + first)));
    // The greatest height reached here becomes the size of the stack, so Eval can push without a
    // bounds check.
    if (++m_comp.m_stack_ptr > m_comp.m_stack_size)
        m_comp.m_stack_size = m_comp.m_stack_ptr;
    if (negate)
        AddCompiledByte(OP_NEG);
}

// Runs the code without allocating. A failure returns 0.0, which is also a valid result, so the
// caller has to look at m_eval_error to tell them apart.
double FunctionParser::Eval(const double* vars)
{
    // A Parse that stops at a syntax error has already replaced the letters but keeps the previous
    // program, so the number of values the program needs is compared with the current count. A
    // null vars is accepted for a formula without variables.
    if (!m_comp.m_byte_code || m_comp.m_vars_needed > static_cast<uint32_t>(m_num_vars) ||
        (vars == nullptr && m_comp.m_vars_needed > 0)) {
        m_eval_error = EVAL_NO_PROGRAM;
        return 0.0;
    }
    const unsigned char* code = m_comp.m_byte_code.get();
    const unsigned char* const end = code + m_comp.m_byte_code_size;
    const double* immed = m_comp.m_immed.get();
    double* const stack = m_comp.m_stack.get();
    // top points at the current value and starts one below the stack, because the first
    // instruction is a push.
    double* top = stack - 1;
    int error = EVAL_OK;
    for (; code != end; ++code) {
        const unsigned char op = *code;
        switch (op) {
        case OP_IMMED:
            *++top = *immed++;
            break;
        case OP_NEG:
            *top = -*top;
            break;
        case OP_ADD:
            top[-1] += *top;
            --top;
            break;
        case OP_SUB:
            top[-1] -= *top;
            --top;
            break;
        case OP_MUL:
            top[-1] *= *top;
            --top;
            break;
        case OP_DIV:
            // Stops at once, also for a negative zero, which compares equal to 0.0.
            if (*top == 0.0) {
                m_eval_error = EVAL_DIVISION_BY_ZERO;
                return 0.0;
            }
            top[-1] /= *top;
            --top;
            break;
        case OP_POW:
            top[-1] = std::pow(top[-1], *top);
            --top;
            break;
        default:
            if (op >= OP_VAR) {
                *++top = vars[op - OP_VAR];
            } else {
                *top = ApplyFunction(op - OP_FUNC, *top, error);
                if (error != EVAL_OK) {
                    m_eval_error = error;
                    return 0.0;
                }
            }
            break;
        }
    }
    m_eval_error = EVAL_OK;
    // The pushes and binary operators of a complete formula balance to one value, left at the
    // bottom of the stack.
    return *stack;
}

// The arguments after the first are read as double, so a caller must write 2.0 and not 2, and must
// pass as many as the letters given to Parse. Without letters first is ignored.
double FunctionParser::Eval(double first, ...)
{
    // One value per usable letter; a stack array, so this form allocates nothing either.
    double values[MAX_VARIABLES];
    const int count = m_num_vars < static_cast<int>(MAX_VARIABLES) ? m_num_vars : static_cast<int>(MAX_VARIABLES);
    if (count > 0) {
        values[0] = first;
        va_list args;
        va_start(args, first);
        for (int v = 1; v < count; ++v)
            values[v] = va_arg(args, double);
        va_end(args);
    }
    return Eval(count > 0 ? values : nullptr);
}
