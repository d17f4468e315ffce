// Reading "seltree": the node lines (chapter, page break, route, scene, each after its two-byte
// mark), the exit and page buttons, the caption layouts of the three levels, and each chapter's
// count of scenes and reached scenes.
#include <memory>
#include <string>

#include "choices/selection_tree/tree_parts.h"
#include "script/fields.h"
#include "script/vars.h"
#include "state/definition_table.h"

namespace zefr::tree {
namespace {

constexpr std::string_view kTable = "seltree";
// Flags index bits of e.vars.e, and read_node rejects any flag outside 0..999.
constexpr int kFlagCount = 1000;  // E0..E999

// The marks in Shift-JIS: ●, ▲, ○, ・.
struct NodeMark {
  std::string_view bytes;
  TreeNodeKind kind;
};
// read_line tries these in order against the start of each line; a match hands the rest of the
// line, past the mark's bytes, to read_node.
constexpr NodeMark kMarks[] = {
    {"\x81\x9C", kTreeChapter},
    {"\x81\xA3", kTreePageBreak},
    {"\x81\x9B", kTreeRoute},
    {"\x81\x45", kTreeScene},
};

void report(Engine& e, int line, std::string_view message) {
  e.diagnostics.report(DiagnosticKind::kDefine, kTable, line, message);
}

void read_node(Engine& e, TreeNodeKind kind, std::string_view fields, int line, bool full) {
  SelectionTree& t = e.selection_tree;
  // The cap is checked before any field is read, so each node line past the 700th is reported and
  // dropped.
  if (int(t.nodes.size()) >= kMaxNodes) {
    report(e, line, "seltree: more than 700 nodes; the rest are left out");
    return;
  }
  TreeNode node;
  node.kind = kind;
  node.flag = field_number(fields, 0);
  node.x = field_number(fields, 1);
  node.y = field_number(fields, 2);
  node.caption = field(fields, 3);
  node.name = field(fields, 4);
  node.picture = field(fields, 5);
  node.picture_x = field_number(fields, 6);
  node.picture_y = field_number(fields, 7);
  // An out-of-range flag is reported, but the node is still kept, with reached left as TreeNode
  // sets it.
  if (node.flag < 0 || node.flag >= kFlagCount) {
    report(e, line, "seltree: flag E" + std::to_string(node.flag) + " outside E0..E999");
  } else {
    // With full the flag is set first, so the test below marks every in-range node reached.
    if (full) set_bit(e.vars.e, size_t(node.flag), true);
    node.reached = test_bit(e.vars.e, size_t(node.flag));
  }
  t.nodes.push_back(std::move(node));
}

// DESCn: for caption lines 1 to 5 the x offset, y offset and size of level n.
void read_caption_layout(SelectionTree& t, std::string_view line) {
  const std::string_view key = field(line, 0);
  // Only a five-character key picks a level: DESC2 gives '2' and level 1, while DESC, DESC7 or
  // DESC12 all fall to level 0.
  const char n = key.size() == 5 ? key[4] : '1';
  const int level = n >= '1' && n <= '3' ? n - '1' : 0;
  for (int k = 0; k < 5; ++k) {
    TreeCaptionLine& c = t.captions[size_t(level)][size_t(k)];
    c.x = field_number(line, 1 + k * 3);
    c.y = field_number(line, 2 + k * 3);
    c.size = field_number(line, 3 + k * 3);
  }
}

void read_line(Engine& e, std::string_view line, int index, bool full) {
  SelectionTree& t = e.selection_tree;
  // Marks are tried before the key is parsed, so a node line never reaches the keyword checks.
  for (const NodeMark& mark : kMarks)
    if (line.starts_with(mark.bytes))
      return read_node(e, mark.kind, line.substr(mark.bytes.size()), index, full);
  const std::string_view key = field(line, 0);
  if (key == "EXIT") {
    for (int k = 0; k < 4; ++k) t.exit_rect[size_t(k)] = field_number(line, 1 + k);
  } else if (key == "PAGE") {
    for (int k = 0; k < 4; ++k) t.page_arrows[size_t(k)] = field_number(line, 1 + k);
    // After the four arrow values come ten x,y pairs in fields 5..24; button 9 reads fields 23 and
    // 24.
    for (int k = 0; k < kPageButtons; ++k)
      t.page_numbers[size_t(k)] = {field_number(line, 5 + 2 * k), field_number(line, 6 + 2 * k)};
  } else if (key.starts_with("DESC")) {
    read_caption_layout(t, line);
  } else {
    report(e, index, "seltree: line not understood: " + std::string(key));
  }
}

// Each chapter counts the scene nodes up to the next chapter, and the reached ones.
void count_scenes(SelectionTree& t) {
  // Scenes before the first chapter belong to none and are not counted; route and page-break nodes
  // do not end a chapter.
  TreeNode* chapter = nullptr;
  for (TreeNode& node : t.nodes) {
    if (node.kind == kTreeChapter) {
      chapter = &node;
      chapter->scenes = chapter->scenes_reached = 0;
    } else if (node.kind == kTreeScene && chapter != nullptr) {
      ++chapter->scenes;
      if (node.reached) ++chapter->scenes_reached;
    }
  }
}

}  // namespace

bool read_tree_table(Engine& e, bool full) {
  const auto table = std::make_unique<ScriptSlots>();
  // When the table is missing, nothing in the tree is changed.
  if (load_definition_table(*table, e.archives, e.run.script_key, kTable) != 0) {
    e.diagnostics.report(DiagnosticKind::kRuntime, kTable, 0, "スクリプトseltreeがない");
    return false;
  }
  SelectionTree& t = e.selection_tree;
  // Nodes and captions are reset, but exit_rect, page_arrows and page_numbers keep their earlier
  // values unless the table sets them again.
  t.nodes.clear();
  t.captions = {};
  const std::span<const std::string> lines = table_lines(*table);
  for (size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty()) read_line(e, lines[i], int(i), full);
  count_scenes(t);
  return true;
}

}  // namespace zefr::tree
