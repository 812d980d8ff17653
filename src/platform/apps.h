#pragma once
// The device's other applications: whether one is installed, and its page in the app store.
// Applications are named by their package identifier ("org.example.Game").
#include <string>
#include <string_view>

namespace canopy::apps {

// ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+$ : the form of a package identifier, which is also
// safe as a file name, a stored key's suffix and a link's path.
bool isPackageId(std::string_view id);

// On the desktop: an application whose desktop entry "<id>.desktop" lies in an XDG application
// folder ($XDG_DATA_HOME/applications, else ~/.local/share/applications, and
// <dir>/applications for each dir of $XDG_DATA_DIRS, else /usr/local/share and /usr/share).
// False for anything that is not a package identifier.
bool isInstalled(std::string_view id);

// Percent-encodes everything but unreserved characters (RFC 3986).
std::string urlEncode(std::string_view text);

// The store page of an application: `linkTemplate` with every "{id}" replaced by the URL-encoded
// identifier, or "appstream://<id>" when the template is empty. Empty when the identifier is not
// a package identifier or the result is not an https or store link.
std::string storePageLink(std::string_view id, std::string_view linkTemplate);

// Opens the store page through the device's link opener; false (one log line) when refused.
bool openStorePage(std::string_view id, std::string_view linkTemplate);

}  // namespace canopy::apps
