/*
 * Class ancestry is answered by walking parent links up to the null above TObject. Assign hands
 * the work to the source's AssignTo, whose base version turns back to the destination to throw
 * EConvertError. Components enter their owner's list on construction and leave it on destruction.
 */
#include "qvt/platform/object.h"

#include <algorithm>

#include "qvt/platform/exceptions.h"

namespace qvt {

bool TClassInfo::InheritsFrom(const TClassInfo& Ancestor) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &Ancestor) return true;
    return false;
}

const TClassInfo& TObject::StaticClass() {
    static const TClassInfo Info{"TObject", nullptr};
    return Info;
}

void TPersistent::Assign(const TPersistent* Source) {
    if (Source)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
    // The destination reports the error, naming this object as the source.
    if (Dest) Dest->AssignError(this);
    // Reached only for a null Dest, as AssignError never returns.
    AssignError(nullptr);
}

void TPersistent::AssignError(const TPersistent* Source) const {
    const std::string SourceName = Source ? Source->ClassName() : "nil";
    throw EConvertError("Cannot assign a " + SourceName + " to a " + ClassName());
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    // Free the owned components last-created first; each one unhooks itself from this list.
    while (!FComponents.empty())
        delete FComponents.back();
    if (FOwner) {
        auto& Siblings = FOwner->FComponents;
        // The owner's destructor loops until this list is empty, so without the erase it would
        // delete the same pointer twice.
        Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
    }
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) return nullptr;
    return FComponents[static_cast<std::size_t>(Index)];
}

} // namespace qvt
