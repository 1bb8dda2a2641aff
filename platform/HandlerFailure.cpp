#include "platform/HandlerFailure.h"

#include <new>
#include <system_error>

std::string HandlerFailureText(std::exception_ptr failure) {
  try {
    // Building the text may itself run out of memory: the fixed texts need no allocation
    // beyond the string they become, and a second failure falls through to the last one.
    try {
      std::rethrow_exception(std::move(failure));
    } catch (const std::bad_alloc&) {
      return "не хватило памяти";
    } catch (const std::system_error& e) {
      return std::string("отказ системы: ") + e.what();
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "неизвестная ошибка";
    }
  } catch (...) {
    return {};
  }
}

std::string HandlerFailureMessage(const std::string& what) {
  return "Внутренняя ошибка программы" + (what.empty() ? std::string() : ": " + what) +
         ".\nВсё, что удалось, записано; программа будет закрыта.";
}
