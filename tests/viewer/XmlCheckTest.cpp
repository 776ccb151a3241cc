/*
 * Tests the XML checker on which the picture and chart tests rely. One document that uses the
 * accepted constructs is parsed and its list inspected; a table of malformed ones must all be
 * refused.
 */
#include <gtest/gtest.h>

#include "tests/viewer/XmlCheck.h"

using viewertest::parseXml;
using viewertest::XmlElement;

TEST(XmlCheck, AcceptsNestedElementsEntitiesAndCollectsAttributes) {
  std::vector<XmlElement> elements;
  std::string why;
  ASSERT_TRUE(parseXml("<?xml version=\"1.0\"?>\n<!-- c --><svg a='1'><g><polygon points=\"1,2\" fill=\"#fff\">"
                       "<title>x &amp; y &#181;&#xB5;</title></polygon></g><rect/></svg>\n",
                       elements, why))
      << why;
  // In document order: svg 0, g 1, polygon 2, title 3, rect 4. The rect comes last but is a child
  // of svg, so its parent is 0.
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[0].name, "svg");
  EXPECT_EQ(elements[2].attributes.at("fill"), "#fff");
  // Entities stay as written, including both numeric forms.
  EXPECT_EQ(elements[3].text, "x &amp; y &#181;&#xB5;");
  EXPECT_EQ(elements[3].parent, 2);
  EXPECT_EQ(elements[4].parent, 0);
}

TEST(XmlCheck, RejectsDocumentsThatAreNotWellFormed) {
  // Each entry stands for one rule. Only the refusal is checked, so the wording of the reasons may
  // change.
  const char* const bad[] = {
      "",                               // no root
      "<a><b></a></b>",                 // crossed tags
      "<a>",                            // not closed
      "<a x=1/>",                       // unquoted attribute
      "<a x='1' x='2'/>",               // duplicate attribute
      "<a>1 < 2</a>",                   // bare '<' in text
      "<a>R&D</a>",                     // bare '&'
      "<a>&micro;</a>",                 // entity XML does not predefine
      "<a x='<'/>",                     // '<' in attribute
      "<a/><b/>",                       // two roots
      "<a/>text",                       // text after the root
      "<a x='1'y='2'/>",                // attributes not separated
  };
  for (const char* doc : bad) {
    std::vector<XmlElement> elements;
    std::string why;
    EXPECT_FALSE(parseXml(doc, elements, why)) << doc;
  }
}
