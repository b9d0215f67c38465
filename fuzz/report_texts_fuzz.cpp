// The report system's readers of outside text: the user-name scrub (crash reasons, paths),
// the consent file's word and the os-release reader. None may fail on any bytes, and the
// scrub only ever shortens a text and is done after one pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/report_consent.h"
#include "report/report_session.h"
#include "report/scrub_user_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string scrubbed = scrub_user_names(input);
    if (scrubbed.size() > input.size() || scrub_user_names(scrubbed) != scrubbed)
        std::abort();
    const std::string home_gone = scrub_home_folder(input, "/home/ann");
    if (home_gone.size() > input.size() || home_gone.find("/home/ann") != std::string::npos)
        std::abort();
    const int consent = consent_from_text(input);
    if (consent < 0 || consent > 2)
        std::abort();
    if (os_name_from_release(input, "Linux").size() > input.size() + 5)
        std::abort();
    return 0;
}
