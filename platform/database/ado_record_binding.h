// Record binding: the members of a caller's plain struct stand for fields of a recordset's current record. A
// descriptor names, per member, the field it holds; the recordset fills the members on every move and writes
// the ones the caller changed when a pending change is updated.
//
//   struct Item { std::string code; long count; DateValue made; };
//   Item item;
//   CAdoRecordBinding binding(item, {{"Code", &Item::code}, {"Count", &Item::count}, {"Made", &Item::made}});
//   recordset.BindRecord(binding);
//
// The struct must outlive the binding, and the binding the recordset's use of it.
#pragma once

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "platform/database/ado_recordset.h"

namespace zt {

// Pointers to the kinds of member a binding can fill: those that CAdoRecordset::SetField writes.
using BoundTarget = std::variant<std::string*, int*, long*, unsigned long*, double*, bool*, DateValue*, CurrencyValue*,
                                 AdoVariant*>;

template <typename T>
struct RecordMember {
  template <typename M>
  RecordMember(std::string fieldName, M T::*pointer) : field(std::move(fieldName)), member(pointer) {}
  std::string field;  // program text
  std::variant<std::string T::*, int T::*, long T::*, unsigned long T::*, double T::*, bool T::*, DateValue T::*,
               CurrencyValue T::*, AdoVariant T::*>
      member;
};

class CAdoRecordBinding {
 public:
  struct Slot {
    std::string field;
    BoundTarget target;
  };

  template <typename T>
  CAdoRecordBinding(T& object, std::initializer_list<RecordMember<T>> layout) {
    for (const auto& m : layout)
      std::visit([&](auto pointer) { m_slots.push_back({m.field, BoundTarget(&(object.*pointer))}); }, m.member);
  }
  template <typename T>
  CAdoRecordBinding(T& object, const std::vector<RecordMember<T>>& layout) {
    for (const auto& m : layout)
      std::visit([&](auto pointer) { m_slots.push_back({m.field, BoundTarget(&(object.*pointer))}); }, m.member);
  }

  const std::vector<Slot>& Slots() const { return m_slots; }

 private:
  friend class CAdoRecordset;
  std::vector<Slot> m_slots;
  // the members as they were last filled, each as the variant SetField would write: what the caller changed
  // since differs from it
  std::vector<AdoVariant> m_read;
};

// The member's value as CAdoRecordset::SetField writes it.
AdoVariant BoundValue(const BoundTarget& target);
// Fills the member from the value by the rules of the GetField getters; false (member unchanged) when the
// value has no form of the member's kind.
bool FillBound(const BoundTarget& target, const AdoVariant& value);

}  // namespace zt
