#pragma once

#include "engine/core/Color.h"

#include <string>

// What the toolkit's own components offer to tweens, which know the engine's components by their classes.
namespace Zarel::Ui {

/// A colour that `ColorAction` can change.
class IColored {
public:
    virtual Motor::Color Color() const = 0;
    virtual void SetColor(Motor::Color color) = 0;

protected:
    ~IColored() = default;
};

/// A colour that stands for that of the mesh renderer beside it, as a nine-slice's does. Fades go through it, and leave
/// the renderer alone.
class IColoredMesh : public IColored {
protected:
    ~IColoredMesh() = default;
};

/// A text that `TextBoxNumberAction` can count in.
class ITextHolder {
public:
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;

protected:
    ~ITextHolder() = default;
};

}  // namespace Zarel::Ui
