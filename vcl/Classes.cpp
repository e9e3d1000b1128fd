/*
 * Keeps both sides of ownership in step: the owner's list and the component's back pointer change
 * together, so a component has at most one owner at a time.
 */
#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    // Unlinked before the delete, so the component's own destructor finds no owner and does not
    // come back to this list.
    RemoveComponent(last);
    delete last;
  }
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  auto found = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (found == FComponents.end()) return;
  FComponents.erase(found);
  AComponent->FOwner = nullptr;
}
