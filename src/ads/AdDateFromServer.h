#pragma once
// One app of the cross-promotion document, its members as they were read.
#include <string>

namespace canopy {

struct AdDateFromServer {
    std::string id;         // the app's package identifier
    std::string name;       // display name
    std::string image_url;  // address of its banner
    std::string value;      // "1": active
    std::string desc;       // description
};

}  // namespace canopy
