/*
 * Opens a project for a command and reports failure as printed lines plus a null pointer, so
 * callers only test the pointer.
 */
#include "runner/ProjectOpen.h"

#include <filesystem>

namespace qv::app {

std::string refusalText(const std::string& what, const FileRefused& refused) {
  std::string text = what;
  // Two errors give three lines: the heading, then each error indented by two spaces.
  for (const FileError& e : refused.errors()) text += "\n  " + e.text();
  return text;
}

std::shared_ptr<ProjectFiles> openProject(const std::string& folder, std::ostream& err) {
  // The error code keeps an unreadable or missing folder from throwing; it simply counts as having
  // no project.json.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / "project.json", ec)) {
    err << "qorva: " << folder << " is not a project folder (it has no project.json)\n";
    return nullptr;
  }
  try {
    return ProjectFiles::open(folder);
  } catch (const FileRefused& refused) {
    err << "qorva: " << refusalText("the project " + folder + " was refused:", refused) << '\n';
  } catch (const std::exception& e) {
    err << "qorva: the project " << folder << " cannot be opened: " << e.what() << '\n';
  }
  return nullptr;
}

}  // namespace qv::app
