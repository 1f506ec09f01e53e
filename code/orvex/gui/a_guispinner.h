#pragma once
// One number between a minimum and a maximum: an edit box child (name + "_auto_editbox")
// shows it, increase and decrease button children ("_auto_incbtn", "_auto_decbtn"), which
// repeat while held, step it. Shown and read as a decimal integer, hexadecimal or float.
#include <string>

#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class ButtonBase;
class Editbox;

class Spinner : public Widget {
 public:
  static constexpr const char* EventMinimumValueChanged = "MinimumValueChanged";
  static constexpr const char* EventMaximumValueChanged = "MaximumValueChanged";
  static constexpr const char* EventValueChanged = "ValueChanged";
  static constexpr const char* EventStepChanged = "StepChanged";
  static constexpr const char* EventInputModeChanged = "InputModeChanged";

  enum ValueInputMode { Integer = 0, Hexadecimal = 1, Float = 2 };

  explicit Spinner(const std::string& name);
  ~Spinner() override {}
  static Widget* Create(const std::string& name);

  // Applies "Minimum", "Maximum", "Step", "InputMode" ("integer", "hexadecimal" or "hex",
  // "float", or the mode's number) and then "Value".
  void EndFillProperties() override;
  const char* GetClassName() const override { return "Spinner"; }
  bool IsClassA(const std::string& name) const override { return name == "Spinner" || Widget::IsClassA(name); }
  void Initialize() override;
  void RenderSelf() override {}

  // Clamped to the limits and shown in the edit box; "ValueChanged" unless the value equals
  // the current one before clamping.
  void SetCurrentValue(float value);
  float GetCurrentValue() const { return mCurrentValue; }
  // Each launches its event when the value changes.
  void SetMinimumValue(float value);
  float GetMinimumValue() const { return mMinValue; }
  void SetMaximumValue(float value);
  float GetMaximumValue() const { return mMaxValue; }
  void SetStepSize(float step);
  float GetStepSize() const { return mStepSize; }
  void SetInputMode(ValueInputMode mode);
  ValueInputMode GetInputMode() const { return mInputMode; }
  static ValueInputMode StringToInputMode(const char* str);

  // The edit box's number in the input mode; 0 when it holds none.
  virtual float StringToValue() const;
  virtual std::wstring ValueToString() const;

 protected:
  virtual bool HandleIncButtonClick(const EventArgs& args);
  virtual bool HandleDecButtonClick(const EventArgs& args);
  virtual bool HandleEditTextChange(const EventArgs& args);
  virtual void OnMinimumValueChanged(WidgetEventArgs& args);
  virtual void OnMaximumValueChanged(WidgetEventArgs& args);
  virtual void OnValueChanged(WidgetEventArgs& args);
  virtual void OnStepChanged(WidgetEventArgs& args);
  virtual void OnInputModeChanged(WidgetEventArgs& args);

  ButtonBase* mIncButton = nullptr;
  ButtonBase* mDecButton = nullptr;
  Editbox* mEditbox = nullptr;
  float mMinValue = 0.0f;
  float mMaxValue = 100.0f;
  float mCurrentValue = 0.0f;
  float mStepSize = 1.0f;
  ValueInputMode mInputMode = Integer;
  Property mPropertyMinimumValue, mPropertyMaximumValue, mPropertyCurrentValue, mPropertyStepSize,
      mPropertyInputMode;

 private:
  // The named part when it is of the class wanted; logged and null otherwise.
  Widget* FindPart(const char* suffix, const char* className, const char* missing);
  void Notify(void (Spinner::*handler)(WidgetEventArgs&));
};

}  // namespace GUI
