// Design-time registration: component classes listed by the page of the
// component palette they appear on, for a form designer to read.
//
//   RegisterComponents("Samples", {TComponentClass::Of<TTolpCanvas>("TTolpCanvas")});
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Classes.h"

// A component class: its name and how to make one with an owner.
struct TComponentClass {
  std::string ClassName;
  TComponent* (*Create)(TComponent* AOwner);

  template <class T>
  static TComponentClass Of(const char* Name) {
    return {Name, [](TComponent* AOwner) -> TComponent* { return new T(AOwner); }};
  }
};

// Adds the classes to the page, made when first named; a class registered
// again on the same page keeps its place.
void RegisterComponents(const std::string& Page, std::initializer_list<TComponentClass> Classes);

// The pages in the order they were made, and the classes of one page in the
// order they were registered (none for an unknown page).
std::vector<std::string> ComponentPages();
std::vector<TComponentClass> PageComponents(const std::string& Page);
