/*
 * Halves the result of Scaled(double), which is declared here without a body.
 */
namespace zt {
double Scaled(double value);
double Halved(double value) { return Scaled(value) / 2; }
}
