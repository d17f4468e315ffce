// Keeps the library non-empty until its first subsystem file lands; remove it then.
namespace zefr {}
