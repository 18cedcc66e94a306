// The unit rules of the subject and metabolic set-up.
#pragma once

// Weights are kept in kilograms and shown in the subject's unit as whole numbers; the
// online graph's span is kept in seconds and edited in whole minutes.
class CMetabolicSetupUnits
{
public:
    CMetabolicSetupUnits() = delete;

    static constexpr double POUNDS_PER_KILOGRAM = 2.2;

    // A value for an integer field: its whole part (toward zero), held within lo to hi;
    // lo for a value that is not a number.
    static int WholeWithin(double value, int lo, int hi);
    // The weight field for a weight in kilograms: pounds (x 2.2) or kilograms, whole,
    // within 1 to 1000.
    static int ShownWeight(double kilograms, bool pounds);
    // The kilograms of a weight field.
    static double WeightKilograms(int shown, bool pounds);
    // "Test Duration" for a time span in seconds: whole minutes within 5 to 1000.
    static int DurationMinutes(int seconds);
};
