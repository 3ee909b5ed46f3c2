/// \file
/// The common bases of every object in the library: run-time class information, assignment
/// between persistent objects, and owner-based components with a name.
#pragma once

#include <string>
#include <vector>

/// The namespace of the whole library.
///
/// It holds the Qt-free data layers (the paged string table TStringArray, the report data object
/// TRLData and its file, edit formats, number scanners) and the Qt 6 controls built on them (the
/// report list view TReportListView, the numeric field TNumIO, the colour selector TColSel, the
/// item models). Texts are `std::string` bytes in Windows-1252 unless a data object opts into
/// UTF-8; rows and columns of a report count from 1.
namespace qvt {

/// A class's name and its parent's information, so that an object can answer whether its class
/// is a given class or descends from it (the question TPersistent::AssignTo asks).
///
/// There is one static instance per class, made by #QVT_CLASS; instances are compared by
/// address.
struct TClassInfo {
    const char* Name;         ///< The class name as written in the source, `"TStringArray"`.
    const TClassInfo* Parent; ///< The parent class's information; null for TObject.

    /// Whether this class is \p Ancestor or descends from it.
    bool InheritsFrom(const TClassInfo& Ancestor) const;
};

/// Declares a class's run-time information; put it first in the class body.
///
/// Gives the class a static `StaticClass()` with \p ClassName as its name and \p ParentName's
/// information as its parent, and overrides TObject::ClassType() to return it. The macro ends
/// in `private:`, so what follows it in the class body is private until the next access
/// specifier.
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

/// Base of every object that can be the Sender of an event.
///
/// Each event handler of the library gets the object that raised it as a `TObject*`; its run-time
/// class information tells what it is without a `dynamic_cast`.
class TObject {
public:
    virtual ~TObject() = default;

    /// The run-time information of TObject itself, the root of every class chain.
    static const TClassInfo& StaticClass();
    /// The run-time information of this object's most derived class (declared by #QVT_CLASS).
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
    /// The name of this object's most derived class, `"TRLData"` for a report data object.
    const char* ClassName() const { return ClassType().Name; }
    /// Whether this object's class is \p Ancestor or descends from it.
    bool InheritsFrom(const TClassInfo& Ancestor) const {
        return ClassType().InheritsFrom(Ancestor);
    }
};

/// An object whose state can be copied from another one with Assign.
///
/// A class that knows how to take a copy overrides Assign; one that knows how to give one to
/// another class overrides AssignTo. The base of each hands the question to the other side, and
/// raises EConvertError when neither side knows the pair.
class TPersistent : public TObject {
    QVT_CLASS(TPersistent, TObject)
public:
    /// Copies \p Source into this object. The base asks \p Source to do it (AssignTo) and raises
    /// EConvertError when nobody knows how, also for a null \p Source.
    virtual void Assign(const TPersistent* Source);

    /// Copies this object into \p Dest. The base raises EConvertError.
    virtual void AssignTo(TPersistent* Dest) const;

protected:
    /// Raises EConvertError `"Cannot assign a <source class> to a <this class>"` (`nil` for a
    /// null \p Source).
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

/// A persistent object with an owner and a name.
///
/// An owner frees, when it is destroyed, every component that still names it as owner (the last
/// created first); a component leaves its owner's list when destroyed, so either may go first.
class TComponent : public TPersistent {
    QVT_CLASS(TComponent, TPersistent)
public:
    /// A component owned by \p AOwner (appended to its Components), or by nobody.
    explicit TComponent(TComponent* AOwner = nullptr);
    /// Frees every component this one still owns, then leaves the owner's list.
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    /// The owner given at construction; null for none.
    TComponent* Owner() const { return FOwner; }
    /// The component's name, empty unless set; error messages name the component by it.
    const std::string& Name() const { return FName; }
    /// Sets Name; any text, not checked.
    void SetName(const std::string& Value) { FName = Value; }

    /// How many components this one owns.
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    /// The owned component \p Index (from 0, in order of creation); null out of range.
    TComponent* Components(int Index) const;

private:
    TComponent* FOwner = nullptr;
    std::string FName;
    std::vector<TComponent*> FComponents;
};

} // namespace qvt
