#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {

namespace {

struct DeviceSlot {
  std::unique_ptr<AudioDevice> installed;
  NullAudioDevice fallback;
  std::uint32_t serial = 1;
};

// Never destroyed: audio sources that outlive main (objects torn down by other statics at exit)
// still ask for the device in their destructors.
DeviceSlot& TheDeviceSlot() {
  static DeviceSlot* slot = new DeviceSlot;
  return *slot;
}

}  // namespace

AudioDevice& AudioDevice::Current() {
  DeviceSlot& slot = TheDeviceSlot();
  return slot.installed ? *slot.installed : static_cast<AudioDevice&>(slot.fallback);
}

std::unique_ptr<AudioDevice> AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
  DeviceSlot& slot = TheDeviceSlot();
  ++slot.serial;
  // The fallback's voices go stale as well, so it starts clean when it serves again.
  slot.fallback.Reset();
  std::swap(slot.installed, device);
  return device;
}

std::uint32_t AudioDevice::Serial() { return TheDeviceSlot().serial; }

}  // namespace engine
