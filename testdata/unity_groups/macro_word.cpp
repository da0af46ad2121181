/*
 * Defines LIMIT as an int variable in zt, starting at 4.
 */
namespace zt {
int LIMIT = 4;
}
