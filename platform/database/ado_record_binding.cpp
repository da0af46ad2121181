/*
 * Carries values between the members of a bound struct and variants, choosing the conversion by
 * the member's type. BoundValue makes the variant to write and FillBound stores one that was read;
 * neither keeps any state.
 */
#include "platform/database/ado_record_binding.h"

#include "platform/core/text.h"

namespace zt {

namespace {

// Joins several lambdas into one callable, from which std::visit picks by pointer type. A kind
// added to BoundTarget without a lambda here does not compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool IsNull(const AdoVariant& v) { return v.vt == VT_EMPTY || v.vt == VT_NULL; }

}  // namespace

// An int goes out as 16 bits, so only -32768 to 32767 pass unchanged. An empty string becomes null
// and therefore cannot be told from a missing value.
AdoVariant BoundValue(const BoundTarget& target) {
  return std::visit(
      Overloaded{
          [](std::string* v) { return v->empty() ? AdoVariant::Null() : AdoVariant::Text(*v); },
          [](int* v) { return AdoVariant::Int(VT_I2, static_cast<int16_t>(*v)); },
          [](long* v) { return AdoVariant::Int(VT_I4, static_cast<int32_t>(*v)); },
          [](unsigned long* v) { return AdoVariant::Int(VT_UI4, static_cast<uint32_t>(*v)); },
          [](double* v) { return AdoVariant::Real(VT_R8, *v); },
          [](bool* v) { return AdoVariant::Int(VT_BOOL, *v ? VARIANT_TRUE : VARIANT_FALSE); },
          [](DateValue* v) {
            return v->status == ValueStatus::null ? AdoVariant::Null() : AdoVariant::Real(VT_DATE, v->date);
          },
          [](CurrencyValue* v) {
            // A currency needs the valid status to be written, whereas a date is written with each
            // status except null.
            return v->status == ValueStatus::valid ? AdoVariant::Int(VT_CY, v->value) : AdoVariant::Null();
          },
          [](AdoVariant* v) { return *v; },
      },
      target);
}

// The long kinds take the low 32 bits whatever the value's type: 0xFFFFFFFF gives -1 in a long and
// 4294967295 in an unsigned long.
bool FillBound(const BoundTarget& target, const AdoVariant& value) {
  return std::visit(
      Overloaded{
          [&](std::string* v) {
            if (IsNull(value)) {
              v->clear();
              return true;
            }
            return VariantToText(value, *v, {});
          },
          [&](int* v) { return VariantToInt(value, *v); },
          [&](long* v) {
            *v = IsNull(value) ? 0 : static_cast<long>(static_cast<int32_t>(value.RawBits() & 0xFFFFFFFFu));
            return true;
          },
          [&](unsigned long* v) {
            *v = IsNull(value) ? 0 : static_cast<unsigned long>(value.RawBits() & 0xFFFFFFFFu);
            return true;
          },
          [&](double* v) { return VariantToDouble(value, *v); },
          [&](bool* v) { return VariantToBool(value, *v); },
          [&](DateValue* v) {
            // Only the status changes for a null; the date keeps its earlier number, so callers
            // must look at the status first.
            if (IsNull(value)) {
              v->status = ValueStatus::null;
              return true;
            }
            if (value.vt != VT_DATE) return false;
            *v = {value.real, ValueStatus::valid};
            return true;
          },
          [&](CurrencyValue* v) {
            if (IsNull(value)) {
              *v = {0, ValueStatus::null};
              return true;
            }
            // Nothing is converted to currency from another type, so a plain number is refused and
            // the member stays as it was.
            if (value.vt != VT_CY) return false;
            *v = {value.integer, ValueStatus::valid};
            return true;
          },
          [&](AdoVariant* v) {
            *v = value;
            return true;
          },
      },
      target);
}

}  // namespace zt
