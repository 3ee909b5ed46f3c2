// The common bases of every object in the library: run-time class information, assignment
// between persistent objects, and owner-based components with a name.
#pragma once

#include <string>
#include <vector>

namespace qvt {

// A class's name and its parent's information, so that an object can answer whether its class
// is a given class or descends from it (the question AssignTo asks).
struct TClassInfo {
    const char* Name;
    const TClassInfo* Parent;

    bool InheritsFrom(const TClassInfo& Ancestor) const;
};

// Declares a class's run-time information; put it first in the class body.
#define QVT_CLASS(ClassName, ParentName)                                                           \
public:                                                                                            \
    static const ::qvt::TClassInfo& StaticClass() {                                                \
        static const ::qvt::TClassInfo Info{#ClassName, &ParentName::StaticClass()};               \
        return Info;                                                                               \
    }                                                                                              \
    const ::qvt::TClassInfo& ClassType() const override {                                          \
        return StaticClass();                                                                      \
    }                                                                                              \
                                                                                                   \
private:

// Base of every object that can be the Sender of an event.
class TObject {
public:
    virtual ~TObject() = default;

    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
    const char* ClassName() const { return ClassType().Name; }
    bool InheritsFrom(const TClassInfo& Ancestor) const {
        return ClassType().InheritsFrom(Ancestor);
    }
};

// An object whose state can be copied from another one with Assign.
class TPersistent : public TObject {
    QVT_CLASS(TPersistent, TObject)
public:
    // Copies Source into this object. The base asks Source to do it (AssignTo) and raises
    // EConvertError when nobody knows how.
    virtual void Assign(const TPersistent* Source);

    // Copies this object into Dest. The base raises EConvertError.
    virtual void AssignTo(TPersistent* Dest) const;

protected:
    // Raises EConvertError "Cannot assign a <source class> to a <this class>".
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// A persistent object with an owner and a name. An owner frees, when it is destroyed, every
// component that still names it as owner; a component leaves its owner's list when destroyed.
class TComponent : public TPersistent {
    QVT_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const; // nullptr out of range

private:
    TComponent* FOwner = nullptr;
    std::string FName;
    std::vector<TComponent*> FComponents;
};

} // namespace qvt
