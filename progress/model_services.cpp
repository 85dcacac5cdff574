/*
 * Looks the services up through the installed provider on each call and caches nothing, so a new
 * provider takes effect at the next use.
 */
#include "progress/model_services.h"

#include <utility>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"

namespace {
std::function<Model_Services()>& Provider() {
  static std::function<Model_Services()> provider;
  return provider;
}
}  // namespace

void Set_Model_Services(std::function<Model_Services()> provider) { Provider() = std::move(provider); }

Model_Services Get_Model_Services() {
  Model_Services services = Provider() ? Provider()() : Model_Services();
  // A provider may leave the language null; callers print it with %s, so it becomes an empty text
  // here.
  if (!services.Device_Language) services.Device_Language = "";
  return services;
}

std::string Record_Path(const char* name) {
  const Model_Services services = Get_Model_Services();
  std::string path = (services.Files ? services.Files->getWritablePath() : std::string()) + name;
  engine::log("FILE PATH : %s", path.c_str());
  return path;
}

std::time_t Model_Now() {
  const Model_Services services = Get_Model_Services();
  // Whole seconds, the fraction dropped: 1999999 microseconds give 1.
  return services.Clock ? static_cast<std::time_t>(services.Clock->nowMicros() / 1000000) : std::time(nullptr);
}
