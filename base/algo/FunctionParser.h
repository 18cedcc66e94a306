// The expression engine of computed channels, calibrations and fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Compiles a short arithmetic expression over single-letter variables into byte code once,
// then evaluates it for many sets of values. The array form of Eval allocates nothing, so
// online evaluators may call it on the recording thread.
//
// Language: decimal numbers (as strtod reads them with a point), the variable letters given
// to Parse, + - * / ^ between operands, one unary minus per operand, parentheses and the
// functions of one argument in Funcs. Every binary operator associates to the left; the
// precedence from lowest to highest is + - * / ^, and unary minus binds tighter than ^.
class FunctionParser
{
public:
    // Evaluation error codes, read after every evaluation.
    enum
    {
        EVAL_OK = 0,
        EVAL_DIVISION_BY_ZERO = 1,
        EVAL_SQRT_NEGATIVE = 2,
        EVAL_LOG_NOT_POSITIVE = 3,
        EVAL_ASIN_ACOS_RANGE = 4,
        // No compiled program, or a program that reads a variable beyond the current count
        // (after a failed parse that lowered the count).
        EVAL_NO_PROGRAM = 5,
    };

    // Parse error codes, indices into ParseErrorMessage.
    enum
    {
        PARSE_SYNTAX = 0,
        PARSE_MISMATCHED_PARENTHESIS = 1,
        PARSE_MISSING_PARENTHESIS = 2,
        PARSE_EMPTY_PARENTHESES = 3,
        PARSE_OPERATOR_EXPECTED = 4,
        PARSE_NO_MEMORY = 5,
    };

    static constexpr int NUM_FUNCS = 15;
    static const char* const Funcs[NUM_FUNCS];
    static const char* const ParseErrorMessage[6];
    // Variable v is byte 26 + v, so no more letters than this can be referenced.
    static constexpr unsigned MAX_VARIABLES = 230;

    FunctionParser();
    ~FunctionParser();
    FunctionParser(const FunctionParser&) = delete;
    FunctionParser& operator=(const FunctionParser&) = delete;

    // Compiles expr over n variables whose letters follow as integers (their low byte
    // counts). Returns -1 on success, otherwise the 0-based error position in the text as
    // typed (blanks included); the parse error then tells which error. A failed parse
    // replaces the letters but keeps the previously compiled program.
    int Parse(const wchar_t* expr, unsigned n, ...);
    // The text of the current parse error, or null after a successful parse.
    const char* ErrorMsg() const;

    // Evaluates with one value per letter, in the order of the letters. Returns 0.0 and sets
    // the evaluation error on a failed check.
    double Eval(const double* vars);
    // The same with the values as arguments: the first variable, then the others.
    double Eval(double first, ...);

    int GetParseError() const { return m_parse_error; }
    int GetEvalError() const { return m_eval_error; }
    int GetVariableCount() const { return m_num_vars; }

private:
    struct Comp
    {
        Comp() = default;
        ~Comp() = default;
        std::unique_ptr<unsigned char[]> m_byte_code;
        uint32_t m_byte_code_size = 0;
        std::unique_ptr<double[]> m_immed;
        uint32_t m_immed_size = 0;
        std::unique_ptr<double[]> m_stack;
        uint32_t m_stack_size = 0;
        uint32_t m_stack_ptr = 0;
        // One more than the highest variable index the program reads (0 when none).
        uint32_t m_vars_needed = 0;
    };

    int CheckSyntax(const char* text);
    bool Compile(const char* text);
    void CompileSubstr(const char* text, int first, int last);
    void AddCompiledByte(unsigned char c);
    unsigned MathItemNumber(const char* text);

    // Index of the letter c among the variables, or -1.
    int VariableIndex(unsigned char c) const;
    void FreeProgram();

    int32_t m_num_vars = 0;
    int32_t m_parse_error = -1;
    int32_t m_eval_error = 0;
    std::unique_ptr<unsigned char[]> m_variables;
    Comp m_comp;
};
