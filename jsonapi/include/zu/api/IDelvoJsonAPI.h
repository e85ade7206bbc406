#pragma once

#include "ZuDelvoJsonExport.h"

#include <memory>
#include <string>

namespace zu::api
{
// The exporter driven by texts: every operation takes JSON or plain texts and answers JSON. Expected
// failures never throw; they leave error records that Errors returns. The object owns its core object and
// is used by one thread at a time; the caller destroys it through the virtual destructor.
class ZU_DELVO_JSON_API IDelvoJsonAPI
{
public:
    virtual ~IDelvoJsonAPI();

    // A new facade over a new core object; empty when the core cannot be created. May throw.
    static std::unique_ptr<IDelvoJsonAPI> Create();

    // The JSON array of every recorded take, newest first.
    std::string GetTakes() const;
    // Exports the take with the UUID id for the timecode range given as a JSON object with "start" and
    // "end" timecodes (empty: the take's recorded range). {"path": <output folder>} or "{}".
    std::string ExportTake(const std::string& id, const std::string& timecodeRange);
    // The current preferences as one JSON object.
    std::string GetPreferences() const;
    // Reads the JSON object over the current preferences and saves them; true when the core accepted them.
    bool SetPreferences(const std::string& preferences);
    // The JSON array of the core's error records of its latest call, followed by the facade's own.
    std::string Errors() const;

protected:
    IDelvoJsonAPI() = default;
    IDelvoJsonAPI(const IDelvoJsonAPI&) = default;
    IDelvoJsonAPI& operator=(const IDelvoJsonAPI&) = default;

    virtual std::string DoGetTakes() const = 0;
    virtual std::string DoExportTake(const std::string& id, const std::string& timecodeRange) = 0;
    virtual std::string DoGetPreferences() const = 0;
    virtual bool DoSetPreferences(const std::string& preferences) = 0;
    virtual std::string DoErrors() const = 0;
};
} // namespace zu::api
